# Arbitrary text through the value parsers and auto typing; arbitrary bytes as a message file.
tessary_fuzz_target(value_parsers ${CMAKE_CURRENT_LIST_DIR}/engine/value_parsers.cpp)
target_link_libraries(fuzz_value_parsers PRIVATE engine engine_internal_headers)
tessary_fuzz_target(message_file ${CMAKE_CURRENT_LIST_DIR}/engine/message_file.cpp)
target_link_libraries(fuzz_message_file PRIVATE engine engine_internal_headers)
tessary_fuzz_target(wildcard ${CMAKE_CURRENT_LIST_DIR}/engine/wildcard.cpp)
target_link_libraries(fuzz_wildcard PRIVATE engine engine_internal_headers)
# Arbitrary bytes as a text file read by from_file and run by load_file.
tessary_fuzz_target(text_files ${CMAKE_CURRENT_LIST_DIR}/engine/text_files.cpp)
target_link_libraries(fuzz_text_files PRIVATE engine engine_internal_headers)
add_dependencies(fuzz_text_files engine_messages)
# Arbitrary lines typed at the console, read by the script reader and by read statements.
tessary_fuzz_target(console_lines ${CMAKE_CURRENT_LIST_DIR}/engine/console_lines.cpp)
target_link_libraries(fuzz_console_lines PRIVATE engine engine_internal_headers)
add_dependencies(fuzz_console_lines engine_messages)
