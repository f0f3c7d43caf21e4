# bench_browser_band: the thumbnail view's rubber band swept over 10,000 items, one selection
# update per mouse move, against QItemSelectionModel::select of the same row ranges.
add_executable(bench_browser_band ${CMAKE_CURRENT_LIST_DIR}/browser_band/bench_browser_band.cpp)
target_include_directories(bench_browser_band PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_band PRIVATE browser benchmark::benchmark)
