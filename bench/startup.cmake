# bench_startup: the program's start on the example knowledge base to its first window, against
# a bare Qt main window with the same menus (bench_startup_peer); both timed as whole processes
# under an X display.
if(TARGET x11_probe AND TARGET tessary)
    add_executable(bench_startup_peer ${CMAKE_CURRENT_LIST_DIR}/startup/bare_window.cpp)
    target_link_libraries(bench_startup_peer PRIVATE Qt6::Widgets)
    add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup/bench_startup.cpp)
    target_include_directories(bench_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_startup PRIVATE x11_probe test_support benchmark::benchmark)
    target_compile_definitions(bench_startup PRIVATE
        STARTUP_BENCH_TESSARY="$<TARGET_FILE:tessary>"
        STARTUP_BENCH_BARE="$<TARGET_FILE:bench_startup_peer>"
        STARTUP_BENCH_KB="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/zarnKB")
    add_dependencies(bench_startup tessary bench_startup_peer example_kb)
endif()
