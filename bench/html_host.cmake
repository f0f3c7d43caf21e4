# bench_html_load: 200 loads of a 20 KB page by the edit view's LoadHtmlText, each waited for to
# the complete state, against 200 bare setHtml loads of a web engine page waited for to their
# load's end, in views of the same size.
if(TARGET platform_html_web)
    find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
    add_executable(bench_html_load ${CMAKE_CURRENT_LIST_DIR}/html_host/bench_html_load.cpp)
    target_include_directories(bench_html_load PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_html_load PRIVATE html_host platform_html_web
        Qt6::WebEngineWidgets benchmark::benchmark)
endif()
