# bench_effects: every zarnEffects export in megapixels per second beside the nearest libvips
# operation (or MagickCore's where libvips has none), with the ratios printed at the end.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VIPS IMPORTED_TARGET vips)
pkg_check_modules(MAGICKCORE IMPORTED_TARGET MagickCore)
if(VIPS_FOUND AND MAGICKCORE_FOUND)
    add_executable(bench_effects
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/bench_effects.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/bench_image.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/effect_cases.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/golden.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/peers.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/effects/ratio_reporter.cpp)
    target_link_libraries(bench_effects PRIVATE zarnEffects benchmark::benchmark
        PkgConfig::VIPS PkgConfig::MAGICKCORE)
else()
    message(STATUS "bench_effects needs libvips-dev and libmagickcore-6.q16-dev")
endif()
