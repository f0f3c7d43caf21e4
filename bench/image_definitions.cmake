# bench_image_definitions: 1,000 image objects read from definitions of ten picture attributes
# each, replayed as image messages, against the same objects given the same attributes by
# calling the picture's setters directly.
add_executable(bench_image_definitions
    ${CMAKE_CURRENT_LIST_DIR}/image_definitions/bench_image_definitions.cpp)
target_include_directories(bench_image_definitions PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_image_definitions PRIVATE canvas test_support benchmark::benchmark)
