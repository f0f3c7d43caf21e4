# bench_fields: pushing values through the attachment table against a hash map from symbol
# number to the bound fields, the same fields served with the same work on both sides.
add_executable(bench_fields ${CMAKE_CURRENT_LIST_DIR}/fields/bench_attach_table.cpp)
target_include_directories(bench_fields PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_fields PRIVATE fields benchmark::benchmark)

# bench_field_frames: sunk field frames drawn by DrawBorderStyle against qDrawWinPanel.
add_executable(bench_field_frames ${CMAKE_CURRENT_LIST_DIR}/fields/bench_field_frames.cpp)
target_include_directories(bench_field_frames PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_field_frames PRIVATE app_shell benchmark::benchmark)

# bench_field_pushes: values pushed into a text field's control against QLineEdit::setText.
add_executable(bench_field_pushes ${CMAKE_CURRENT_LIST_DIR}/fields/bench_field_pushes.cpp)
target_include_directories(bench_field_pushes PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_field_pushes PRIVATE fields benchmark::benchmark)

# bench_combo_fill: a combo box field filled from a 5,000-line text against QComboBox::addItems.
add_executable(bench_combo_fill ${CMAKE_CURRENT_LIST_DIR}/fields/bench_combo_fill.cpp)
target_include_directories(bench_combo_fill PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_combo_fill PRIVATE fields benchmark::benchmark)

# bench_text_string_typing: 2,000 keys in 40 lines into the canvas text editor, fitting after
# each character, against the same keys into a plain QPlainTextEdit.
add_executable(bench_text_string_typing ${CMAKE_CURRENT_LIST_DIR}/fields/bench_text_string_typing.cpp)
target_include_directories(bench_text_string_typing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_text_string_typing PRIVATE fields benchmark::benchmark)

# bench_list_fill: a list box field filled from a 10,000-line text and searched 1,000 times,
# against QListWidget::addItems and findItems(Qt::MatchStartsWith).
add_executable(bench_list_fill ${CMAKE_CURRENT_LIST_DIR}/fields/bench_list_fill.cpp)
target_include_directories(bench_list_fill PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_list_fill PRIVATE fields benchmark::benchmark)

# bench_item_views: 2,000 inserts with pictures into a list-view field against QListWidget with
# QIcons read by QImageReader; 1,000 "use found" on a 10,000-item tree field against
# QAbstractItemModel::match on the data role.
add_executable(bench_item_views ${CMAKE_CURRENT_LIST_DIR}/fields/bench_item_views.cpp)
target_include_directories(bench_item_views PRIVATE ${CMAKE_CURRENT_LIST_DIR}/common)
target_compile_definitions(bench_item_views PRIVATE TESSARY_PNGSUITE="${TESSARY_PNGSUITE}")
target_link_libraries(bench_item_views PRIVATE program_root benchmark::benchmark)
