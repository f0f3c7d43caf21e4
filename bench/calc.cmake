# bench_calc: pasting 1 MB of tab-separated text (10,000 rows of 20 fields) into a calc sheet,
# against libcsv splitting the same text and typing each field with strtol and strtod.
find_library(CSV_LIBRARY csv REQUIRED)
find_path(CSV_INCLUDE_DIR csv.h REQUIRED)
add_executable(bench_calc ${CMAKE_CURRENT_LIST_DIR}/calc/bench_calc.cpp)
target_include_directories(bench_calc PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common ${CSV_INCLUDE_DIR})
target_link_libraries(bench_calc PRIVATE calc ${CSV_LIBRARY} benchmark::benchmark)

# bench_calc_grid: the calc grid view painting a 100 x 100 sheet whole and after 10,000 linked
# cells changed, against Qt's table view over a plain model of the same texts.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(bench_calc_grid ${CMAKE_CURRENT_LIST_DIR}/calc/bench_calc_grid.cpp)
target_include_directories(bench_calc_grid PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_calc_grid PRIVATE calc Qt6::Widgets benchmark::benchmark)

# bench_calc_paste: the calc paste built-in filling a 100 x 100 sheet from a tab-separated
# clipboard text, then one paint, against a QStandardItemModel in a QTableView filled from the
# same clipboard text by QString::split and setData, then one render.
add_executable(bench_calc_paste ${CMAKE_CURRENT_LIST_DIR}/calc/bench_calc_paste.cpp)
target_include_directories(bench_calc_paste PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_calc_paste PRIVATE builtins calc Qt6::Widgets benchmark::benchmark)
