# Picture files of any bytes under every extension the imaging kit reads.
tessary_fuzz_target(browser_kit ${CMAKE_CURRENT_LIST_DIR}/browser/kit_files.cpp)
target_link_libraries(fuzz_browser_kit PRIVATE browser)
