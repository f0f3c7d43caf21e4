# Arbitrary bytes, as Japanese text, through the vertical forms, the longest column and the
# line walk of wrapped text.
tessary_fuzz_target(text_layout ${CMAKE_CURRENT_LIST_DIR}/text/fuzz_text_layout.cpp)
target_link_libraries(fuzz_text_layout PRIVATE text)
# Read-back quoting of edited HTML and the style sheet's font spec reader; arbitrary HTML and
# CSS rendered into a 200 x 100 picture.
tessary_fuzz_target(html_text ${CMAKE_CURRENT_LIST_DIR}/text/fuzz_html_text.cpp)
target_link_libraries(fuzz_html_text PRIVATE text)
tessary_fuzz_target(html_render ${CMAKE_CURRENT_LIST_DIR}/text/fuzz_html_render.cpp)
target_include_directories(fuzz_html_render PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fuzz_html_render PRIVATE text)
