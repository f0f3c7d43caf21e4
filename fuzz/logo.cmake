# fuzz_logo: arbitrary bytes as a logo bitmap file through the loader and into a picture.
find_package(Qt6 REQUIRED COMPONENTS Gui)
tessary_fuzz_target(logo ${CMAKE_CURRENT_LIST_DIR}/logo/fuzz_logo_bitmap.cpp)
target_link_libraries(fuzz_logo PRIVATE zarnLogo Qt6::Gui)
# The loader is private to the library.
tessary_face_root(logo logo_root)
target_include_directories(fuzz_logo PRIVATE ${logo_root})
