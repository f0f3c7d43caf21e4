# bench_canvas_edit: one object dragged across a page of 2,000 objects, each step invalidating
# the object and painting its area through the canvas view, against a QGraphicsScene of 2,000
# items moving one of them in its view; and wheel steps down and up a page of 20,000 boxes
# against a QGraphicsView of the same boxes scrolled as far each step.
add_executable(bench_canvas_edit ${CMAKE_CURRENT_LIST_DIR}/canvas_edit/bench_canvas_edit.cpp)
target_include_directories(bench_canvas_edit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_canvas_edit PRIVATE fields benchmark::benchmark)
