# Any bytes as an MP3 file, a web page or a Windows Media header read for the browser's
# properties.
tessary_fuzz_target(browser_media ${CMAKE_CURRENT_LIST_DIR}/browser/media_readers.cpp)
target_link_libraries(fuzz_browser_media PRIVATE browser klenvi_asf)
