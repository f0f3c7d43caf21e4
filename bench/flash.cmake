# bench_flash: frames per second of Spelwyn snapshots against Cairo filling the same paths.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(bench_flash ${CMAKE_CURRENT_SOURCE_DIR}/flash/bench_flash.cpp)
target_link_libraries(bench_flash PRIVATE Spelwyn swf_test_writer PkgConfig::CAIRO
                                          benchmark::benchmark)
target_include_directories(bench_flash PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
