# bench_browser_address: the address box's list filled from a folder tree of 300 folders on the
# Desktop, against a QComboBox filled with the same texts and icons.
add_executable(bench_browser_address ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_address.cpp)
target_include_directories(bench_browser_address PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_address PRIVATE browser test_support benchmark::benchmark)
