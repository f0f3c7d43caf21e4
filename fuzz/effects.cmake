# fuzz_effects: image handles of random sizes, depths and header fields through every export.
tessary_fuzz_target(effects ${CMAKE_CURRENT_SOURCE_DIR}/effects/fuzz_effects.cpp)
target_link_libraries(fuzz_effects PRIVATE zarnEffects)
