# bench_browser_kit: thumbnails of 200 generated 24-megapixel JPEGs, half of them carrying an
# EXIF thumbnail, through the imaging kit against vips_thumbnail on the same files; time and
# peak memory.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROWSER_KIT_VIPS IMPORTED_TARGET vips)
if(BROWSER_KIT_VIPS_FOUND)
    add_executable(bench_browser_kit ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_kit.cpp)
    target_include_directories(bench_browser_kit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_browser_kit PRIVATE browser test_support
        PkgConfig::BROWSER_KIT_VIPS benchmark::benchmark)
else()
    message(STATUS "bench_browser_kit needs libvips-dev")
endif()
