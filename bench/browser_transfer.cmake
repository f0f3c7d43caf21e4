# bench_browser_transfer: a 1 GiB file and a folder of 10,000 small files dropped into a folder
# through the browser's drop (file list, shell file operation, wait dialog) against cp -a of the
# same files in the same run; then the peak memory of a drop of both, alone in a child process.
find_program(BROWSER_TRANSFER_BENCH_CP cp REQUIRED)
add_executable(bench_browser_transfer ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_transfer.cpp)
target_include_directories(bench_browser_transfer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_browser_transfer PRIVATE
    BROWSER_TRANSFER_BENCH_CP="${BROWSER_TRANSFER_BENCH_CP}")
target_link_libraries(bench_browser_transfer PRIVATE browser test_support benchmark::benchmark)
