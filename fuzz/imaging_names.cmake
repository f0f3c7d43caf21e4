# Image object names: arbitrary names through the loaders' name rules (files, the program's
# bitmaps, pack resources, toolbox bitmaps, containers, preloaded pictures) over a fake
# imaging library.
tessary_fuzz_target(imaging_names ${CMAKE_CURRENT_LIST_DIR}/imaging_names/names_fuzz.cpp)
target_link_libraries(fuzz_imaging_names PRIVATE image_objects)
