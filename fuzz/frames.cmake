# Knowledge-base record texts through the restricted reader; thread-record bytes through the
# decoder and the validators.
tessary_fuzz_target(kb_records ${CMAKE_CURRENT_LIST_DIR}/frames/fuzz_kb_records.cpp)
target_link_libraries(fuzz_kb_records PRIVATE engine engine_internal_headers)
tessary_fuzz_target(thread_records ${CMAKE_CURRENT_LIST_DIR}/frames/fuzz_thread_records.cpp)
target_link_libraries(fuzz_thread_records PRIVATE engine engine_internal_headers)
# Thread records stored in a knowledge base, loaded and run through the loading path.
tessary_fuzz_target(kb_threads ${CMAKE_CURRENT_LIST_DIR}/frames/fuzz_kb_threads.cpp)
target_link_libraries(fuzz_kb_threads PRIVATE engine engine_internal_headers)
add_dependencies(fuzz_kb_threads engine_messages)
