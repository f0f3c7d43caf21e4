# Item id lists read from outside bytes; names and paths parsed from the Desktop over a scratch
# home; trash descriptions.
tessary_fuzz_target(shell_ids ${CMAKE_CURRENT_LIST_DIR}/shell/fuzz_shell_ids.cpp)
target_link_libraries(fuzz_shell_ids PRIVATE platform_shell)

tessary_fuzz_target(shell_parse ${CMAKE_CURRENT_LIST_DIR}/shell/fuzz_shell_parse.cpp)
target_link_libraries(fuzz_shell_parse PRIVATE platform_shell)

tessary_fuzz_target(trash_info ${CMAKE_CURRENT_LIST_DIR}/shell/fuzz_trash_info.cpp)
target_link_libraries(fuzz_trash_info PRIVATE platform_shell)
