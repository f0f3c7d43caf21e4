# bench_browser_drops: a tree of 1,000 files (200 MB) pasted into the folder the thumbnail view
# shows (DropFiles: the shell file operation with its wait dialog, then the view read again)
# against cp -a of the same tree; and the watches of 50,000 folders set by the drive monitors
# against QFileSystemWatcher::addPaths over the same folders; 1,000 files deleted into the
# trash by the thumbnail view against a QFile::moveToTrash loop.
find_program(BROWSER_DROPS_BENCH_CP cp REQUIRED)
add_executable(bench_browser_drops ${CMAKE_CURRENT_LIST_DIR}/browser_drops/bench_browser_drops.cpp)
target_include_directories(bench_browser_drops PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_browser_drops PRIVATE BROWSER_DROPS_BENCH_CP="${BROWSER_DROPS_BENCH_CP}")
target_link_libraries(bench_browser_drops PRIVATE browser test_support benchmark::benchmark)
