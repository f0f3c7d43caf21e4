# fuzz_flash: arbitrary bytes opened as a movie and frames 0 and 1 rendered at every depth.
tessary_fuzz_target(flash ${CMAKE_CURRENT_SOURCE_DIR}/flash/fuzz_flash.cpp)
target_link_libraries(fuzz_flash PRIVATE swf_engine)
