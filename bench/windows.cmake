# bench_windows: the font cache of the script windows against a plain hash map and against a
# walk of the cache list, over the same specs and the same lookup sequence.
add_executable(bench_windows ${CMAKE_CURRENT_LIST_DIR}/windows/bench_font_cache.cpp)
target_include_directories(bench_windows PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_windows PRIVATE app_shell benchmark::benchmark)
# bench_window_menu: a 500-item script menu bar with 200 accelerators built from its
# definition, against the same bar made directly of QMenus, QActions and QKeySequences.
add_executable(bench_window_menu ${CMAKE_CURRENT_LIST_DIR}/windows/bench_window_menu.cpp)
target_include_directories(bench_window_menu PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_window_menu PRIVATE app_shell benchmark::benchmark)
