# Metadata blocks of any bytes listed as the "Image tags" section of an item's properties.
tessary_fuzz_target(browser_tags ${CMAKE_CURRENT_LIST_DIR}/browser/tag_listing.cpp)
target_link_libraries(fuzz_browser_tags PRIVATE browser)
