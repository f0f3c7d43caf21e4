# bench_browser_thumbdb: the thumbnail cache pair of a folder of 10,000 thumbnails (adding,
# cold and warm opening, looking every file up) against a SQLite table of the same pictures in
# WAL mode keyed by folder, name and time; the record hash over 50,000 camera names against
# std::unordered_map.
find_library(THUMBDB_SQLITE3 sqlite3 REQUIRED)
add_executable(bench_browser_thumbdb ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_thumbdb.cpp)
target_include_directories(bench_browser_thumbdb PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_thumbdb PRIVATE browser test_support benchmark::benchmark
    ${THUMBDB_SQLITE3})
