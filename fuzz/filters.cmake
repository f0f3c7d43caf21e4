# The image filter readers, one target each, and the option block. The readers load their
# plug-in from the program's folder like any host.
set(filter_readers png_in gif_in jpg_in sfw_in)
if(TARGET zarnSwf_in)
    list(APPEND filter_readers swf_in)
endif()
foreach(reader IN LISTS filter_readers)
    string(REGEX REPLACE "^(.)(.*)_in$" "\\1\\2" stem ${reader})
    string(SUBSTRING ${stem} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${stem} 1 -1 rest)
    tessary_fuzz_target(${reader} ${CMAKE_CURRENT_LIST_DIR}/filters/reader_fuzz.cpp)
    target_compile_definitions(fuzz_${reader} PRIVATE FUZZ_PLUGIN="zarn${first}${rest}.in")
    target_link_libraries(fuzz_${reader} PRIVATE filter_host)
    add_dependencies(fuzz_${reader} zarn${first}${rest}_in)
endforeach()

tessary_fuzz_target(option_block ${CMAKE_CURRENT_LIST_DIR}/filters/option_block_fuzz.cpp)
target_link_libraries(fuzz_option_block PRIVATE filters_common)
