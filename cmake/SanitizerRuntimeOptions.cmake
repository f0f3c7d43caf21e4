# Every program of the sanitizer tree carries the leak checker's default options, whichever way
# it is started (ctest with or without its preset, by hand, a fuzz target). Called once, after
# every folder has been added.
include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)

# Compiled once and linked into each program: as a source of its own in every program it would
# also make each a C target, with a C precompiled header of nothing for it.
function(tessary_add_sanitizer_runtime_options)
    tessary_collect_targets(${CMAKE_SOURCE_DIR} targets)
    add_library(leak_checker_options OBJECT ${CMAKE_SOURCE_DIR}/cmake/leak_checker_options.c)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE leak_checker_options)
        endif()
    endforeach()
endfunction()
