# The script compiler and machine over arbitrary text.
tessary_fuzz_target(script ${CMAKE_CURRENT_SOURCE_DIR}/script_fuzz.cpp)
target_include_directories(fuzz_script PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fuzz_script PRIVATE engine engine_internal_headers)
add_dependencies(fuzz_script engine_messages)
