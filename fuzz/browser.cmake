# The desktop's recent-documents file as the browser reads it to note a file in it.
tessary_fuzz_target(browser ${CMAKE_CURRENT_LIST_DIR}/browser/recent_documents.cpp)
target_link_libraries(fuzz_browser PRIVATE browser)
