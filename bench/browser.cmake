# bench_browser: the thumbnail cache's size of 4,000 files against du -sb of the same folder.
add_executable(bench_browser ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser.cpp)
target_include_directories(bench_browser PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser PRIVATE browser test_support benchmark::benchmark)
