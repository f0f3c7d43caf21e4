# bench_browser_tree: one level of 10,000 folders enumerated and inserted into the folder tree
# against QFileSystemModel loading the same folder; icon indices of 20,000 files through the
# per-extension cache against uncached QMimeDatabase lookups of the same paths.
add_executable(bench_browser_tree ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_tree.cpp)
target_include_directories(bench_browser_tree PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_tree PRIVATE browser test_support benchmark::benchmark)
