# The target `program`: what the program needs to run (the programs, libraries and plug-ins of
# the root folders and what they generate, such as the example knowledge base), without the
# tests, benchmarks and fuzz targets, so that the run command builds only that. Found from the
# folders' own targets, so a new folder or plug-in joins it without a change here. Called once,
# after every folder has been added.

# The targets declared in a folder and its subfolders, leaving out the test folders.
function(tessary_program_targets dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        get_filename_component(name ${sub} NAME)
        if(name STREQUAL "tests")
            continue()
        endif()
        tessary_program_targets(${sub} sub_found)
        list(APPEND found ${sub_found})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(tessary_add_program_target folders)
    set(parts)
    foreach(folder IN LISTS folders)
        tessary_program_targets(${CMAKE_SOURCE_DIR}/${folder} targets)
        foreach(target IN LISTS targets)
            get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
            # Test helpers declared beside a library keep their sources in its tests folder.
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "(^|/)tests/")
            if(NOT excluded AND NOT sources)
                list(APPEND parts ${target})
            endif()
        endforeach()
    endforeach()
    add_custom_target(program)
    if(parts)
        add_dependencies(program ${parts})
    endif()
endfunction()
