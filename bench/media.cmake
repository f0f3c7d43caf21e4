# bench_media: the length and frame count of 20 generated 10 s clips through the media device
# layer, against libavformat (ffprobe's library) reading the same headers, in the same process.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MEDIA_BENCH_LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
add_executable(bench_media ${CMAKE_CURRENT_LIST_DIR}/media/bench_media.cpp)
target_include_directories(bench_media PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_media PRIVATE platform_media test_support PkgConfig::MEDIA_BENCH_LIBAV
                      benchmark::benchmark)
