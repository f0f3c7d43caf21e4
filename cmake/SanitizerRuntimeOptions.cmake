# Every program of the sanitizer tree carries the leak checker's default options, whichever way
# it is started (ctest with or without its preset, by hand, a fuzz target). Called once, after
# every folder has been added.
include(${CMAKE_CURRENT_LIST_DIR}/CollectTargets.cmake)

function(tessary_add_sanitizer_runtime_options)
    tessary_collect_targets(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/leak_checker_options.c)
        endif()
    endforeach()
endfunction()
