# The script engine against Lua 5.4 (linked) and Python 3 (run as a program) on the same
# programs; prints each time and its ratio to Lua.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
add_executable(bench_script ${CMAKE_CURRENT_SOURCE_DIR}/script_bench.cpp)
target_link_libraries(bench_script PRIVATE engine engine_internal_headers benchmark::benchmark PkgConfig::LUA54)
add_dependencies(bench_script engine_messages)
target_include_directories(bench_script PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
