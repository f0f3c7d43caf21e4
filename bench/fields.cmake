# bench_fields: pushing values through the attachment table against a hash map from symbol
# number to the bound fields, the same fields served with the same work on both sides.
add_executable(bench_fields ${CMAKE_CURRENT_LIST_DIR}/fields/bench_attach_table.cpp)
target_include_directories(bench_fields PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_fields PRIVATE fields benchmark::benchmark)
