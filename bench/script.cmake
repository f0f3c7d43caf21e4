# The script engine against Lua 5.4 (linked, and the lua5.4 program) and Python 3 on the same
# programs, in process and as whole processes; prints our time over each peer's.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
add_executable(bench_script ${CMAKE_CURRENT_SOURCE_DIR}/script_bench.cpp)
target_link_libraries(bench_script PRIVATE engine engine_internal_headers benchmark::benchmark PkgConfig::LUA54)
target_include_directories(bench_script PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
add_dependencies(bench_script engine_messages kelrun)
