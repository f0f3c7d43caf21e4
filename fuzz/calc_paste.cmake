# Hostile clipboard texts pasted into a calc sheet through the paste built-in, then undone.
tessary_fuzz_target(calc_paste ${CMAKE_CURRENT_LIST_DIR}/calc/fuzz_calc_paste.cpp)
target_link_libraries(fuzz_calc_paste PRIVATE builtins calc)
