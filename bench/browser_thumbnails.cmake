# bench_browser_thumbnails: a folder's thumbnails end to end (list, build on the builder thread,
# record in the cache, open again and read back) over 2,000 generated 12-megapixel JPEGs, half
# of them with an EXIF thumbnail, and 50 twelve-page TIFFs, against vips_thumbnail of the same
# files and pages at the same size; images a second, the GUI thread's longest wait while it
# builds, how soon a folder change stops the builder, and peak memory.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROWSER_THUMBNAILS_VIPS IMPORTED_TARGET vips)
if(BROWSER_THUMBNAILS_VIPS_FOUND)
    add_executable(bench_browser_thumbnails
        ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_thumbnails.cpp)
    target_include_directories(bench_browser_thumbnails PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_browser_thumbnails PRIVATE browser test_support
        PkgConfig::BROWSER_THUMBNAILS_VIPS benchmark::benchmark)
else()
    message(STATUS "bench_browser_thumbnails needs libvips-dev")
endif()
