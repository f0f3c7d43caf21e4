# Dropped data as the browser's drop containers read it: any bytes as the file list
# (text/uri-list) and as the "FileGroupDescriptor" block of virtual files.
tessary_fuzz_target(browser_drop ${CMAKE_CURRENT_LIST_DIR}/browser/dropped_data.cpp)
target_link_libraries(fuzz_browser_drop PRIVATE browser)
