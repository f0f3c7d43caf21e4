# Arbitrary slot values of object and page definitions through the canvas readers, the
# attribute code and the drawing-list entries.
tessary_fuzz_target(canvas_slots ${CMAKE_CURRENT_LIST_DIR}/canvas/fuzz_canvas_slots.cpp)
target_link_libraries(fuzz_canvas_slots PRIVATE canvas)

# Arbitrary private blocks of the object clipboard through its pastes.
tessary_fuzz_target(canvas_clipboard ${CMAKE_CURRENT_LIST_DIR}/canvas/fuzz_canvas_clipboard.cpp)
target_link_libraries(fuzz_canvas_clipboard PRIVATE canvas)
