# Knowledge-base files against SQLite and LMDB on the same work, in the same run.
find_library(KBFILES_SQLITE3 sqlite3 REQUIRED)
find_library(KBFILES_LMDB lmdb REQUIRED)
add_executable(bench_kbfiles ${CMAKE_CURRENT_LIST_DIR}/kbfiles/bench_kbfiles.cpp)
target_link_libraries(bench_kbfiles PRIVATE engine engine_internal_headers benchmark::benchmark ${KBFILES_SQLITE3}
                                            ${KBFILES_LMDB})
target_include_directories(bench_kbfiles PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
