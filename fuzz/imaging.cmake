# The imaging library: decoding blocks of arbitrary bytes by type hint, wrapping arbitrary
# packed bitmaps, and option texts. The readers load their plug-ins from the program's folder.
tessary_fuzz_target(imaging_decode ${CMAKE_CURRENT_LIST_DIR}/imaging/decode_fuzz.cpp)
tessary_fuzz_target(imaging_dib ${CMAKE_CURRENT_LIST_DIR}/imaging/dib_fuzz.cpp)
tessary_fuzz_target(imaging_options ${CMAKE_CURRENT_LIST_DIR}/imaging/options_fuzz.cpp)
# The camera information of a JPEG file's Exif block.
tessary_fuzz_target(imaging_exif ${CMAKE_CURRENT_LIST_DIR}/imaging/exif_fuzz.cpp)
foreach(target IN ITEMS fuzz_imaging_decode fuzz_imaging_dib fuzz_imaging_options
        fuzz_imaging_exif)
    target_link_libraries(${target} PRIVATE zarnImg filters_common)
endforeach()
target_link_libraries(fuzz_imaging_exif PRIVATE exif_reader)
get_property(imaging_fuzz_plugins GLOBAL PROPERTY TESSARY_FILTER_PLUGINS)
if(imaging_fuzz_plugins)
    add_dependencies(fuzz_imaging_decode ${imaging_fuzz_plugins})
endif()
