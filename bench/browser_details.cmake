# bench_browser_details: the details view filled from 10,000 and 100,000 items and painted
# once, offscreen, against a QStandardItemModel holding the same texts in a tree view of the
# same size; sorting 100,000 rows by Size (random, sorted and reversed rows) against std::sort
# of the same keys made from the same size texts.
add_executable(bench_browser_details ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_details.cpp)
target_include_directories(bench_browser_details PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_details PRIVATE browser benchmark::benchmark)
