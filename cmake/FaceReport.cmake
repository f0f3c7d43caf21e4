# Lists the public headers that no file outside their folder includes: faces that could move
# back inside their target. A report, not a failure, so that a new face can grow its users first.
# Run as: cmake -DSOURCE_DIR=<checkout> -P cmake/FaceReport.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp
     ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.def)
list(FILTER sources EXCLUDE REGEX "^build/")
set(faces ${sources})
list(FILTER faces INCLUDE REGEX "^(.*/)?[^/]+/include/.+\\.h$")

# Each included name, with the files that include it.
foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" name "${line}")
        string(MAKE_C_IDENTIFIER "${name}" id)
        list(APPEND users_${id} ${source})
    endforeach()
endforeach()

set(lonely 0)
foreach(face IN LISTS faces)
    string(REGEX MATCH "^(.*)/include/(.*)$" matched ${face})
    set(owner ${CMAKE_MATCH_1})
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_2}" id)
    set(outside FALSE)
    foreach(user IN LISTS users_${id})
        if(NOT user MATCHES "^${owner}/")
            set(outside TRUE)
            break()
        endif()
    endforeach()
    if(NOT outside)
        message(STATUS "no user outside ${owner}/: ${face}")
        math(EXPR lonely "${lonely} + 1")
    endif()
endforeach()
list(LENGTH faces count)
message(STATUS "${lonely} of ${count} public headers have no user outside their folder")
