# bench_shell: a folder of 10,000 entries listed through the shell namespace (ids, attributes
# and names) against directory_iterator with symlink_status; 1 GiB and 10,000 small files copied
# by the file operation against cp -a; both sides on the same files in the same run.
find_program(SHELL_BENCH_CP cp REQUIRED)
add_executable(bench_shell ${CMAKE_CURRENT_LIST_DIR}/shell/bench_shell.cpp)
target_include_directories(bench_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_shell PRIVATE SHELL_BENCH_CP="${SHELL_BENCH_CP}")
target_link_libraries(bench_shell PRIVATE platform_shell test_support benchmark::benchmark)
