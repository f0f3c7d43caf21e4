add_executable(bench_frames ${CMAKE_CURRENT_LIST_DIR}/frames/frames.cpp)
target_include_directories(bench_frames PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_frames PRIVATE engine engine_internal_headers benchmark::benchmark)
