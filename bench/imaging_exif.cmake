# bench_imaging_exif: the camera information text of 1,000 camera JPEGs read by the imaging
# library's EXIF reader beside libexif on the same bytes in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBEXIF IMPORTED_TARGET libexif)
if(LIBEXIF_FOUND AND TARGET zarnImg)
    add_executable(bench_imaging_exif ${CMAKE_CURRENT_LIST_DIR}/imaging_exif/bench_imaging_exif.cpp)
    target_include_directories(bench_imaging_exif PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_imaging_exif PRIVATE zarnImg exif_reader test_support PkgConfig::LIBEXIF
        benchmark::benchmark)
else()
    message(STATUS "bench_imaging_exif needs libexif-dev")
endif()
