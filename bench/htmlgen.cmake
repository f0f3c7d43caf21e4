# bench_htmlgen_commit: 1,000 unchanged 200 KB pages re-committed against `diff -rq` of the two
# folders. bench_htmlgen_format: the code formatter on a 1 MB page against one pass re-casing the
# names in its tags.
find_program(HTMLGEN_BENCH_DIFF diff REQUIRED)
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_commit ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_commit.cpp)
    target_include_directories(bench_htmlgen_commit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_compile_definitions(bench_htmlgen_commit PRIVATE HTMLGEN_BENCH_DIFF="${HTMLGEN_BENCH_DIFF}")
    target_link_libraries(bench_htmlgen_commit PRIVATE htmlgen_test_host test_support
                          benchmark::benchmark)
    # The generator finds the program's exports in the benchmark itself.
    set_target_properties(bench_htmlgen_commit PROPERTIES ENABLE_EXPORTS ON)
endif()
add_executable(bench_htmlgen_format ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_format.cpp)
target_include_directories(bench_htmlgen_format PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_htmlgen_format PRIVATE htmls_text test_support benchmark::benchmark)
# bench_htmlgen_links: the link and font markup of 100,000 elements against fmt::format writing
# the same strings from their finished parts.
find_package(fmt REQUIRED)
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_links ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_links.cpp)
    target_include_directories(bench_htmlgen_links PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_htmlgen_links PRIVATE htmlgen_test_host fmt::fmt
                          benchmark::benchmark)
    set_target_properties(bench_htmlgen_links PROPERTIES ENABLE_EXPORTS ON)
endif()
# bench_htmlgen_breaks: a 5,000-character paragraph broken for a table cell against its words
# measured with QFontMetrics and the over-wide ones broken by QTextLayout at the same width.
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_breaks ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_breaks.cpp)
    target_include_directories(bench_htmlgen_breaks PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_htmlgen_breaks PRIVATE htmlgen_test_host platform_gui
                          benchmark::benchmark)
    set_target_properties(bench_htmlgen_breaks PROPERTIES ENABLE_EXPORTS ON)
endif()
# bench_htmlgen_grid: the table-layout grid's clusters and cells of pages of 100, 500 and 2,000
# objects against grouping the same rectangles with a Boost.Geometry R-tree and union-find.
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_grid ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_grid.cpp)
    target_include_directories(bench_htmlgen_grid PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_htmlgen_grid PRIVATE htmlgen_test_host platform_gui
                          benchmark::benchmark)
    set_target_properties(bench_htmlgen_grid PROPERTIES ENABLE_EXPORTS ON)
endif()
# bench_htmlgen_site: 1,000 pages in each of the table, CSS and XHTML modes saved from memory in
# two runs of 500 against `cp -r` of the folder they make.
find_program(HTMLGEN_BENCH_CP cp REQUIRED)
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_site ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_site.cpp)
    target_include_directories(bench_htmlgen_site PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_compile_definitions(bench_htmlgen_site PRIVATE HTMLGEN_BENCH_CP="${HTMLGEN_BENCH_CP}")
    target_link_libraries(bench_htmlgen_site PRIVATE htmlgen_test_host test_support platform_gui
                          benchmark::benchmark)
    set_target_properties(bench_htmlgen_site PROPERTIES ENABLE_EXPORTS ON)
endif()
# bench_htmlgen_sheets: the style sheet of a page of 4,000 elements with 40 style classes against
# one of 2,000 (no outside program does the same step).
if(TARGET htmlgen_test_host)
    add_executable(bench_htmlgen_sheets ${CMAKE_CURRENT_LIST_DIR}/htmlgen/bench_htmlgen_sheets.cpp)
    target_include_directories(bench_htmlgen_sheets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_link_libraries(bench_htmlgen_sheets PRIVATE htmlgen_test_host test_support
                          benchmark::benchmark)
    set_target_properties(bench_htmlgen_sheets PROPERTIES ENABLE_EXPORTS ON)
endif()
