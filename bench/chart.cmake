# bench_chart: a 16 x 16 bar chart painted into an 800 x 600 image by the chart field and by
# Qt Charts from the same values, and by a bare QPainter drawing the same bars (the floor); the
# far-to-near order of a 64 x 64 3-D scene against a stable sort of its keys. The ratios are
# printed at the end.
find_package(Qt6 REQUIRED COMPONENTS Charts Widgets)
add_executable(bench_chart ${CMAKE_CURRENT_LIST_DIR}/chart/bench_chart.cpp)
target_include_directories(bench_chart PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_chart PRIVATE calc_chart Qt6::Charts Qt6::Widgets benchmark::benchmark)
