# Hostile sheet texts with formatting lines, and hostile sheet frames, through a calc document.
tessary_fuzz_target(calc ${CMAKE_CURRENT_LIST_DIR}/calc/fuzz_calc.cpp)
target_link_libraries(fuzz_calc PRIVATE calc)
