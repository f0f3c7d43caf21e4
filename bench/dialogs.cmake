# bench_dialogs: a modeless script dialog of 100 text fields opened and closed, against a
# QDialog with a QFormLayout of as many labelled QLineEdits built and deleted.
add_executable(bench_dialogs ${CMAKE_CURRENT_LIST_DIR}/dialogs/bench_dialog_open.cpp)
target_include_directories(bench_dialogs PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_dialogs PRIVATE fields benchmark::benchmark)
