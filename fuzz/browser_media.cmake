# Any bytes as an MP3 file or a web page read for the browser's properties.
tessary_fuzz_target(browser_media ${CMAKE_CURRENT_LIST_DIR}/browser/media_readers.cpp)
target_link_libraries(fuzz_browser_media PRIVATE browser)
