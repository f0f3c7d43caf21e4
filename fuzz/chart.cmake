# Hostile chart objects: attributes, block bounds and cells of any value through reading,
# layout, every drawer, the messages and the 3-D scene.
tessary_fuzz_target(chart ${CMAKE_CURRENT_LIST_DIR}/chart/fuzz_chart.cpp)
target_link_libraries(fuzz_chart PRIVATE calc_chart)
