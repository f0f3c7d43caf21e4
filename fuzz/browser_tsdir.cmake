# A folder's description file, tsDir.ini, as the folder tree reads it for a folder and the
# sub-folders that inherit it.
tessary_fuzz_target(browser_tsdir ${CMAKE_CURRENT_LIST_DIR}/browser/folder_description.cpp)
target_link_libraries(fuzz_browser_tsdir PRIVATE browser)
