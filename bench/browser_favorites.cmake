# bench_browser_favorites: 2,000 favorites in 50 folders with a toolbar order file, loaded by the
# favorites store (the toolbar collection the order dialog makes, and the favorites menu)
# against walking the same tree with std::filesystem::recursive_directory_iterator and reading
# each file whole.
add_executable(bench_browser_favorites ${CMAKE_CURRENT_LIST_DIR}/browser/bench_browser_favorites.cpp)
target_include_directories(bench_browser_favorites PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_browser_favorites PRIVATE browser test_support benchmark::benchmark)
