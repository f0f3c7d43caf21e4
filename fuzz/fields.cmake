# Field messages and commands of every type: a field of a type and window kind from the input,
# with its control where it has one, takes message texts and numbers from the input.
tessary_fuzz_target(field_messages ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_field_messages.cpp)
target_link_libraries(fuzz_field_messages PRIVATE fields)
