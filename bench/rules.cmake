# bench_rules: 1,000 rules indexed under their condition names and "expand all rule" over a
# pattern that matches 100 of them, against CLIPS running the equivalent rule set (100 of
# 1,000 rules activated by a reset and fired by a run), with the ratio printed at the end.
find_library(CLIPS_LIBRARY NAMES clips PATHS /usr/lib)
find_path(CLIPS_INCLUDE_DIR NAMES clips.h PATH_SUFFIXES clips)
if(CLIPS_LIBRARY AND CLIPS_INCLUDE_DIR)
    add_executable(bench_rules ${CMAKE_CURRENT_LIST_DIR}/rules/bench_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/rules/clips_peer.c)
    target_include_directories(bench_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
    target_include_directories(bench_rules SYSTEM PRIVATE ${CLIPS_INCLUDE_DIR})
    target_link_libraries(bench_rules PRIVATE engine engine_internal_headers benchmark::benchmark ${CLIPS_LIBRARY} m)
else()
    message(STATUS "bench_rules needs libclips-dev")
endif()
