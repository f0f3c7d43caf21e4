# bench_browser_views: a rubber band swept over 10,000 cells of the thumbnail view's grid,
# selecting through the view's selection list, against QItemSelectionModel::select of the same
# ranges of a 10,000-row model.
add_executable(bench_browser_views ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_views.cpp)
target_include_directories(bench_browser_views PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_views PRIVATE browser benchmark::benchmark)
