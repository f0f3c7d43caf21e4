# bench_field_painters: field mock-ups through the field painters against the Fusion style
# drawing the same controls, and objects rendered alone into packed bitmaps for their shadows
# against plain QPainter drawing the same shapes into 24-bit images.
add_executable(bench_field_painters ${CMAKE_CURRENT_LIST_DIR}/field_painters/bench_field_painters.cpp)
target_include_directories(bench_field_painters PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_field_painters PRIVATE fields zarnImg benchmark::benchmark)
