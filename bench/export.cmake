# bench_export: a 1280 x 1024 page of 200 objects exported to PNG, GIF and JPEG beside
# MagickCore writing the same pixels (with the files' sizes and the GIFs' PSNR); 100 frames
# of 640 x 480 written as an animated GIF beside gifsicle merging the same files; an
# 800 x 600 drop shadow at diffusion 10 beside vips_gaussblur; a site's 200 photos (10 pages
# of 20) loaded, their colours counted and their areas written as JPEGs, as a site save does,
# beside Qt decoding, scaling and encoding the same files, both writing each file whole (their
# CPU times of all the process's threads compared too). The ratios are printed at the end.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VIPS IMPORTED_TARGET vips)
pkg_check_modules(MAGICKCORE IMPORTED_TARGET MagickCore)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
if(VIPS_FOUND AND MAGICKCORE_FOUND AND TARGET image_export)
    add_executable(bench_export ${CMAKE_CURRENT_LIST_DIR}/export/bench_export.cpp)
    target_include_directories(bench_export PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common
        ${CMAKE_SOURCE_DIR}/htmlgen/include)
    target_link_libraries(bench_export PRIVATE image_export image_objects fields canvas
        app_shell zarnImg zarnEffects platform_gui test_support PkgConfig::VIPS
        PkgConfig::MAGICKCORE Qt6::Widgets benchmark::benchmark)
else()
    message(STATUS "bench_export needs libvips-dev and libmagickcore-6.q16-dev")
endif()
