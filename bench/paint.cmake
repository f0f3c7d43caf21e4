# bench_paint: a page of 2,000 canvas objects painted through the object painter at zoom 100
# and 150, against the same page drawn with plain QPainter and with Cairo; and 5,000 curves
# flattened, against the same points computed plainly and against QPainterPath. The ratios
# are printed at the end.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(bench_paint ${CMAKE_CURRENT_LIST_DIR}/paint/bench_paint_main.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/paint/bench_paint_page.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/paint/bench_curves.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/paint/paint_page.cpp)
target_include_directories(bench_paint PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_paint PRIVATE fields PkgConfig::CAIRO benchmark::benchmark)
