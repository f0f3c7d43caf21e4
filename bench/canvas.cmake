# bench_canvas: loading a canvas of 1,000 objects from its drawing list, the first load of
# fresh definitions (cold) against loading the same definitions again (warm); and 10,000 and
# 100,000 boxes loaded from their definitions against a graphics scene adding rectangle items
# of the same rectangles, each with a pen, a fill and a font, and building its index; each
# size against the other.
add_executable(bench_canvas ${CMAKE_CURRENT_LIST_DIR}/canvas/bench_load_canvas.cpp)
target_include_directories(bench_canvas PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_canvas PRIVATE canvas test_support benchmark::benchmark)
