# The browser's "FileTypes" setting text, read into a file-type list, written back and read again.
tessary_fuzz_target(browser_types ${CMAKE_CURRENT_LIST_DIR}/browser_types/file_type_setting.cpp)
target_link_libraries(fuzz_browser_types PRIVATE browser)
