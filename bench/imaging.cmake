# bench_imaging: the imaging library reading, resampling and reducing colours beside the
# input plug-in alone, libvips and MagickCore on the same files and pixels in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VIPS IMPORTED_TARGET vips)
pkg_check_modules(MAGICKCORE IMPORTED_TARGET MagickCore)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
if(VIPS_FOUND AND MAGICKCORE_FOUND AND TARGET zarnImg)
    add_executable(bench_imaging ${CMAKE_CURRENT_LIST_DIR}/imaging/bench_imaging.cpp)
    target_include_directories(bench_imaging PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_imaging PRIVATE zarnImg filter_host test_support PNG::PNG GIF::GIF
        PkgConfig::VIPS PkgConfig::MAGICKCORE benchmark::benchmark)
else()
    message(STATUS "bench_imaging needs libvips-dev and libmagickcore-6.q16-dev")
endif()
