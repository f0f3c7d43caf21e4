# Field messages and commands of every type: a field of a type and window kind from the input,
# with its control where it has one, takes message texts and numbers from the input.
tessary_fuzz_target(field_messages ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_field_messages.cpp)
target_link_libraries(fuzz_field_messages PRIVATE fields)

# Combo box field messages: one-line verbs, numbers and multi-line texts, with the value read
# back by item, position, data or all items.
tessary_fuzz_target(combo_messages ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_combo_messages.cpp)
target_link_libraries(fuzz_combo_messages PRIVATE fields)

# Number texts unformatted and formatted again in every format, decoration and decimals.
tessary_fuzz_target(number_format ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_number_format.cpp)
target_link_libraries(fuzz_number_format PRIVATE fields)

# List box and menu field messages: one-line verbs, numbers and multi-line texts, with the
# value read back by item or every item; menus built from the input's lines.
tessary_fuzz_target(list_messages ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_list_messages.cpp)
target_link_libraries(fuzz_list_messages PRIVATE fields)

# Field drop blocks of arbitrary bytes read by a receiver.
tessary_fuzz_target(field_drop_blocks ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_field_drop_blocks.cpp)
target_link_libraries(fuzz_field_drop_blocks PRIVATE fields)

# Messages to list-view and tree-view fields: inserts, deletes, moves and the tree's verbs.
tessary_fuzz_target(view_messages ${CMAKE_CURRENT_LIST_DIR}/fields/fuzz_view_messages.cpp)
target_link_libraries(fuzz_view_messages PRIVATE fields)
