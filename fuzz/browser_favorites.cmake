# Any bytes as a favorite's ".cff" file, the toolbar order file "order.cif" and the history
# file "Default.hst", read as the favorites store and the history view read them.
tessary_fuzz_target(browser_favorites ${CMAKE_CURRENT_LIST_DIR}/browser_favorites/favorite_files.cpp)
target_link_libraries(fuzz_browser_favorites PRIVATE browser)
