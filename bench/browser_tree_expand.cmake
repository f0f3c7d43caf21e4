# bench_browser_tree_expand: the folder tree view expanding a folder of 5,000 sub-folders and
# painting, against a QTreeWidget filled from a directory listing, sorted and painted.
add_executable(bench_browser_tree_expand ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_tree_expand.cpp)
target_include_directories(bench_browser_tree_expand PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_tree_expand PRIVATE browser test_support benchmark::benchmark)
