# bench_text_wrap: 10,000 paragraphs laid out and drawn by DrawWrapped at zoom 150 against
# QTextLayout breaking and drawing the same paragraphs at the same width and font.
add_executable(bench_text_wrap ${CMAKE_CURRENT_LIST_DIR}/text/bench_text_wrap.cpp)
target_include_directories(bench_text_wrap PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_text_wrap PRIVATE text benchmark::benchmark)

# bench_html_render: RenderImage of 500 HTML text objects of 1 KB each against QTextDocument
# parsing and drawing the same HTML at the same width.
add_executable(bench_html_render ${CMAKE_CURRENT_LIST_DIR}/text/bench_html_render.cpp)
target_include_directories(bench_html_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_html_render PRIVATE text zarnImg benchmark::benchmark)
