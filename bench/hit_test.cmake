# bench_hit_test: the object under a point on a canvas of 5,000 objects at 10,000 points,
# searched down the whole z-order, through the index's box prefilter and by the hover test,
# against an R-tree of the same rectangles and a QGraphicsScene's items at the point.
find_package(Boost REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(bench_hit_test ${CMAKE_CURRENT_LIST_DIR}/hit_test/bench_hit_test.cpp)
target_include_directories(bench_hit_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_hit_test PRIVATE canvas test_support Boost::headers Qt6::Widgets
    benchmark::benchmark)
