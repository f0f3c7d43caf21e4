# Arbitrary text through the X BitMap reader.
tessary_fuzz_target(xbm ${CMAKE_CURRENT_LIST_DIR}/xbm/fuzz_xbm.cpp)
target_link_libraries(fuzz_xbm PRIVATE xbm_reader)
