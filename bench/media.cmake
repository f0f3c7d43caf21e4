# bench_media: the length and frame count of 20 generated 10 s clips through the media device
# layer, against ffprobe counting their packets, in the same run.
find_program(MEDIA_BENCH_FFPROBE ffprobe REQUIRED)
add_executable(bench_media ${CMAKE_CURRENT_LIST_DIR}/media/bench_media.cpp)
target_include_directories(bench_media PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_media PRIVATE MEDIA_BENCH_FFPROBE="${MEDIA_BENCH_FFPROBE}")
target_link_libraries(bench_media PRIVATE platform_media test_support benchmark::benchmark)
