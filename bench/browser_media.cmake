# bench_browser_media: the MP3 frame walk of 100 MB of CBR and VBR files beside TagLib walking
# the same frames with its own header reader, durations compared first; and 200 web pages read
# for their rows.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROWSER_MEDIA_TAGLIB IMPORTED_TARGET taglib)
if(BROWSER_MEDIA_TAGLIB_FOUND)
    add_executable(bench_browser_media ${CMAKE_CURRENT_LIST_DIR}/browser_media/bench_browser_media.cpp)
    target_include_directories(bench_browser_media PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_browser_media PRIVATE browser test_support
        PkgConfig::BROWSER_MEDIA_TAGLIB benchmark::benchmark)
else()
    message(STATUS "bench_browser_media needs libtag1-dev")
endif()
