# fuzz_htmlgen_text: arbitrary bytes through the code formatter (every case mode, as a page and
# as a style sheet) and the generator's text helpers.
tessary_fuzz_target(htmlgen_text ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_text.cpp)
target_link_libraries(fuzz_htmlgen_text PRIVATE htmls_text)
