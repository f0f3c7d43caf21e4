# bench_browser_viewer: a 6000 x 4000 JPEG opened in the image viewer's view and shown fitted
# in 800 x 600, from open to the first painted frame, against QImageReader and QPainter doing
# the same; and the view's paint time at 25, 100 and 400 percent.
add_executable(bench_browser_viewer
    ${CMAKE_CURRENT_LIST_DIR}/browser_viewer/bench_browser_viewer.cpp)
target_include_directories(bench_browser_viewer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_viewer PRIVATE browser test_support benchmark::benchmark)
