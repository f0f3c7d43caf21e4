# fuzz_colour_settings: model files and last selections through the calibration's loader.
tessary_fuzz_target(colour_settings ${CMAKE_CURRENT_SOURCE_DIR}/colour_settings/fuzz_colour_settings.cpp)
target_link_libraries(fuzz_colour_settings PRIVATE colour_tune)
