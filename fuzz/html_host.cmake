# Clipboard HTML text with its header of offsets, and drag data of arbitrary MIME payloads
# (URI lists, HTML with or without the header, plain text) through the editor's drop reader.
tessary_fuzz_target(cf_html_fragment ${CMAKE_CURRENT_LIST_DIR}/html_host/fuzz_cf_html_fragment.cpp)
target_link_libraries(fuzz_cf_html_fragment PRIVATE html_host)
tessary_fuzz_target(drop_data ${CMAKE_CURRENT_LIST_DIR}/html_host/fuzz_drop_data.cpp)
target_link_libraries(fuzz_drop_data PRIVATE html_host)
