# bench_imaging_render: image objects rebuilding a rendering with effects, redrawing a cached
# one and building an edge anti-alias mask, beside libvips, MagickCore, QPainter and a plain
# sort in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VIPS IMPORTED_TARGET vips)
pkg_check_modules(MAGICKCORE IMPORTED_TARGET MagickCore)
find_package(Qt6 REQUIRED COMPONENTS Gui)
if(VIPS_FOUND AND MAGICKCORE_FOUND AND TARGET image_objects)
    add_executable(bench_imaging_render
        ${CMAKE_CURRENT_LIST_DIR}/imaging_render/bench_imaging_render.cpp)
    target_include_directories(bench_imaging_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_imaging_render PRIVATE image_objects zarnImg zarnEffects
        platform_gui test_support PkgConfig::VIPS PkgConfig::MAGICKCORE Qt6::Gui
        benchmark::benchmark)
else()
    message(STATUS "bench_imaging_render needs libvips-dev and libmagickcore-6.q16-dev")
endif()
