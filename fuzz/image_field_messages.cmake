# Field messages to image fields and image buttons: the control, its subtype, style and
# transition from the first bytes, then messages, picture names (some of which load a small
# picture), clock steps of a running transition, and paints between them.
tessary_fuzz_target(image_field_messages
    ${CMAKE_CURRENT_LIST_DIR}/imaging_controls/fuzz_image_field_messages.cpp)
target_link_libraries(fuzz_image_field_messages PRIVATE image_controls zarnImg zarnEffects)
