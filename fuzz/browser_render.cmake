# What the browser reads of documents without drawing them: PDF information, PostScript header
# comments, font name tables and info-tip values, from any bytes.
tessary_fuzz_target(browser_render ${CMAKE_CURRENT_LIST_DIR}/browser/document_facts.cpp)
target_link_libraries(fuzz_browser_render PRIVATE browser)
