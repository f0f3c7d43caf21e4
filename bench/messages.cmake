# bench_messages: 100,000 "move " messages to the objects of a canvas of 1,000 boxes in input
# mode, against moving as many rectangle items of a graphics scene.
add_executable(bench_messages ${CMAKE_CURRENT_LIST_DIR}/messages/bench_object_messages.cpp)
target_include_directories(bench_messages PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_messages PRIVATE canvas test_support benchmark::benchmark)
