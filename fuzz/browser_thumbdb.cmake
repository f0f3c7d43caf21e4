# A thumbnail cache index as the database reads it: its header, its directory, every folder's
# records, then saved and read again.
tessary_fuzz_target(browser_thumbdb ${CMAKE_CURRENT_LIST_DIR}/browser/thumbnail_index.cpp)
target_link_libraries(fuzz_browser_thumbdb PRIVATE browser)
