# Arbitrary bytes, as Japanese text, through the vertical forms, the longest column and the
# line walk of wrapped text.
tessary_fuzz_target(text_layout ${CMAKE_CURRENT_LIST_DIR}/text/fuzz_text_layout.cpp)
target_link_libraries(fuzz_text_layout PRIVATE text)
