# fuzz_htmlgen_text: arbitrary bytes through the code formatter (every case mode, as a page and
# as a style sheet) and the generator's text helpers.
tessary_fuzz_target(htmlgen_text ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_text.cpp)
target_link_libraries(fuzz_htmlgen_text PRIVATE htmls_text)
# fuzz_htmlgen_links: arbitrary slot texts as link texts, font specs and event scripts through
# the link writers and the element style helpers, with the program's exports of the tests.
if(TARGET htmlgen_test_host)
    tessary_fuzz_target(htmlgen_links ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_links.cpp)
    target_link_libraries(fuzz_htmlgen_links PRIVATE htmlgen_test_host platform_gui)
    set_target_properties(fuzz_htmlgen_links PROPERTIES ENABLE_EXPORTS ON)
endif()
# fuzz_htmlgen_texts: arbitrary texts through the plain text list writer and the HTML tidier.
if(TARGET htmlgen_test_host)
    tessary_fuzz_target(htmlgen_texts ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_texts.cpp)
    target_link_libraries(fuzz_htmlgen_texts PRIVATE htmlgen_test_host platform_gui)
    set_target_properties(fuzz_htmlgen_texts PROPERTIES ENABLE_EXPORTS ON)
endif()
# fuzz_htmlgen_forms: popup lists and designer texts through the popup, form and embed writers.
if(TARGET htmlgen_test_host)
    tessary_fuzz_target(htmlgen_forms ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_forms.cpp)
    target_link_libraries(fuzz_htmlgen_forms PRIVATE htmlgen_test_host platform_gui)
    set_target_properties(fuzz_htmlgen_forms PROPERTIES ENABLE_EXPORTS ON)
endif()
# fuzz_htmlgen_feeds: expiry dates and page texts through the feed's date reader and news finder.
if(TARGET htmlgen_test_host)
    tessary_fuzz_target(htmlgen_feeds ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_feeds.cpp)
    target_link_libraries(fuzz_htmlgen_feeds PRIVATE htmlgen_test_host platform_gui)
    set_target_properties(fuzz_htmlgen_feeds PROPERTIES ENABLE_EXPORTS ON)
endif()
# fuzz_htmlgen_styles: style objects' class names and slot texts through the class rule writer.
if(TARGET htmlgen_test_host)
    tessary_fuzz_target(htmlgen_styles ${CMAKE_CURRENT_LIST_DIR}/htmlgen/fuzz_htmlgen_styles.cpp)
    target_link_libraries(fuzz_htmlgen_styles PRIVATE htmlgen_test_host platform_gui)
    set_target_properties(fuzz_htmlgen_styles PROPERTIES ENABLE_EXPORTS ON)
endif()
