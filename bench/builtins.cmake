# bench_selection_order: "reorder by rows" and "raise top" on 10,000 selected boxes against
# std::stable_sort of the same rectangles by the same key.
add_executable(bench_selection_order ${CMAKE_CURRENT_LIST_DIR}/builtins/bench_selection_order.cpp)
target_include_directories(bench_selection_order PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_selection_order PRIVATE builtins benchmark::benchmark)
