# bench_hover: the object under the pointer on a canvas of 10,000 objects for 100,000 random
# moves, the hit test of the event dispatch against an R-tree of the same rectangles.
find_package(Boost REQUIRED)
add_executable(bench_hover ${CMAKE_CURRENT_LIST_DIR}/hover/bench_hover.cpp)
target_include_directories(bench_hover PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_hover PRIVATE canvas test_support Boost::headers benchmark::benchmark)
