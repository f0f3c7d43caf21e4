add_executable(bench_engine_allocator ${CMAKE_CURRENT_LIST_DIR}/engine/allocator.cpp)
target_include_directories(bench_engine_allocator PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_engine_allocator PRIVATE engine benchmark::benchmark)
