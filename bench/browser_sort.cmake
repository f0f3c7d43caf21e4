# bench_browser_sort: the browser's sort orders sorting 100,000 items (random, sorted, reversed)
# against std::sort with the same comparison written inline; file-type lookups by name against
# a hash map of extensions; the record allocator against the C library's malloc and a standard
# pool resource.
add_executable(bench_browser_sort ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_sort.cpp)
target_include_directories(bench_browser_sort PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_sort PRIVATE browser benchmark::benchmark)
