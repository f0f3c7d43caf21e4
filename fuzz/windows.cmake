# The window layer's texts: colours, font specs, accelerators, cursor, icon and window names,
# and window commands on canvas and text windows.
tessary_fuzz_target(window_texts ${CMAKE_CURRENT_LIST_DIR}/windows/fuzz_window_texts.cpp)
target_link_libraries(fuzz_window_texts PRIVATE canvas app_shell)
# Slot values of a window definition and an object it names, read into a window record with
# its fields, toolbars, panel and menus.
tessary_fuzz_target(window_slots ${CMAKE_CURRENT_LIST_DIR}/windows/fuzz_window_slots.cpp)
target_link_libraries(fuzz_window_slots PRIVATE fields)
# Accelerator texts, and menu command lines applied to a built window menu.
tessary_fuzz_target(window_menu ${CMAKE_CURRENT_LIST_DIR}/windows/fuzz_window_menu.cpp)
target_link_libraries(fuzz_window_menu PRIVATE app_shell)
