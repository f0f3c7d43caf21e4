# bench_transitions: one step of each image transition painter on a 1024 x 768 field against
# one whole QPainter::drawImage of the same picture, and the mosaic's cell order against
# std::shuffle of as many cells.
add_executable(bench_transitions ${CMAKE_CURRENT_LIST_DIR}/transitions/bench_transitions.cpp)
target_include_directories(bench_transitions PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_transitions PRIVATE image_controls benchmark::benchmark)
