# bench_commands: 100,000 mixed window commands (control words, late verbs such as "select
# above", set blocks) through the dispatcher against a hash map from verb to the same handlers.
add_executable(bench_commands ${CMAKE_CURRENT_LIST_DIR}/commands/bench_window_commands.cpp)
target_include_directories(bench_commands PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_commands PRIVATE canvas test_support benchmark::benchmark)
