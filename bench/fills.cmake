# bench_fills: gradients of 1920 x 1080 at 0, 45 and 90 degrees and a gradient through a
# 400 x 100 text mask, against QLinearGradient through QPainter and pixman's linear gradients;
# and a dotted-grid page of 2000 x 1500 repainted whole and for a 100 x 100 area.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
add_executable(bench_fills ${CMAKE_CURRENT_LIST_DIR}/fills/bench_fills.cpp)
target_include_directories(bench_fills PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_fills PRIVATE fields PkgConfig::PIXMAN benchmark::benchmark)
