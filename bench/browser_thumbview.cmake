# bench_browser_thumbview: the thumbnail view opening a folder of 10,000 files with thumbnails
# off (listing, items, the first screen painted) against QDirIterator with a QFileInfo per
# entry and a QListWidget in icon mode painting its first screen.
add_executable(bench_browser_thumbview
    ${CMAKE_CURRENT_LIST_DIR}/browser_thumbview/bench_browser_thumbview.cpp)
target_include_directories(bench_browser_thumbview PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_thumbview PRIVATE browser test_support benchmark::benchmark)
