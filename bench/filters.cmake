# bench_filters: the filter plug-ins decoding and encoding beside libpng, libspng, stb_image,
# giflib and libjpeg-turbo on the same files in the same run.
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(JPEG REQUIRED)
add_executable(bench_filters ${CMAKE_CURRENT_LIST_DIR}/filters/bench_filters.cpp)
target_include_directories(bench_filters PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common /usr/include/stb)
target_compile_definitions(bench_filters PRIVATE
    TESSARY_PNGSUITE="${TESSARY_PNGSUITE}")
target_link_libraries(bench_filters PRIVATE filter_host test_support PNG::PNG GIF::GIF JPEG::JPEG spng stb
    benchmark::benchmark)
get_property(filter_plugins GLOBAL PROPERTY TESSARY_FILTER_PLUGINS)
add_dependencies(bench_filters ${filter_plugins})
