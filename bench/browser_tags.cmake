# bench_browser_tags: the "Image tags" listing of 100 camera JPEGs beside libexif reading and
# formatting every entry of the same bytes in the same run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROWSER_TAGS_LIBEXIF IMPORTED_TARGET libexif)
if(BROWSER_TAGS_LIBEXIF_FOUND)
    add_executable(bench_browser_tags ${CMAKE_CURRENT_LIST_DIR}/browser_tags/bench_browser_tags.cpp)
    target_include_directories(bench_browser_tags PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_browser_tags PRIVATE browser test_support
        PkgConfig::BROWSER_TAGS_LIBEXIF benchmark::benchmark)
else()
    message(STATUS "bench_browser_tags needs libexif-dev")
endif()
