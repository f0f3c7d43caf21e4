# The start-page launcher's INI reader (ANSI lines and UTF-16 files) and the texts it builds for
# the page's elements.
tessary_fuzz_target(frontdoor ${CMAKE_CURRENT_LIST_DIR}/frontdoor/frontdoor_texts.cpp)
target_link_libraries(fuzz_frontdoor PRIVATE frontdoor_core)
tessary_face_root(launchers/frontdoor frontdoor_private)
target_include_directories(fuzz_frontdoor PRIVATE ${frontdoor_private})
