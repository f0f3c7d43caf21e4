# bench_browser_options: the browser's options dialog opened on its first page and closed,
# against a bare QDialog with the same widgets built, shown and deleted.
add_executable(bench_browser_options
    ${CMAKE_CURRENT_LIST_DIR}/browser_options/bench_browser_options.cpp)
target_include_directories(bench_browser_options PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_options PRIVATE browser test_support benchmark::benchmark)
