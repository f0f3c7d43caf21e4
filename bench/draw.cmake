# bench_draw: a page of mixed shapes drawn through the drawing context, with plain QPainter
# and with Cairo into images of the same size; the ratios are printed at the end.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(bench_draw ${CMAKE_CURRENT_LIST_DIR}/draw/bench_draw.cpp
                          ${CMAKE_CURRENT_LIST_DIR}/draw/page_shapes.cpp)
target_include_directories(bench_draw PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_draw PRIVATE platform_gui PkgConfig::CAIRO benchmark::benchmark)
