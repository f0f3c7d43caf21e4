# bench_print: a canvas page of 10 pictures and 200 texts printed to PDF at 600 dots per inch
# through the print job's bands, against QPainter drawing it straight onto the QPrinter.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
add_executable(bench_print ${CMAKE_CURRENT_LIST_DIR}/print/bench_print.cpp)
target_include_directories(bench_print PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_print PRIVATE program_root Qt6::PrintSupport benchmark::benchmark)
