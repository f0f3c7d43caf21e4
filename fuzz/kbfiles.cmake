# Opens mutated knowledge-base triples (.bt, .dta, .ink) and walks, reads and writes them.
tessary_fuzz_target(kbfiles ${CMAKE_CURRENT_LIST_DIR}/kbfiles/fuzz_kbfiles.cpp)
target_link_libraries(fuzz_kbfiles PRIVATE engine engine_internal_headers)
