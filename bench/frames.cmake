add_executable(bench_frames ${CMAKE_CURRENT_LIST_DIR}/frames/frames.cpp)
target_include_directories(bench_frames PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FRAMES_LUA54 REQUIRED IMPORTED_TARGET lua5.4)
target_link_libraries(bench_frames PRIVATE engine engine_internal_headers benchmark::benchmark
                                           PkgConfig::FRAMES_LUA54)
