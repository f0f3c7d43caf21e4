# Message texts from the input to canvas objects of every type, in design mode with write-back.
tessary_fuzz_target(object_messages ${CMAKE_CURRENT_LIST_DIR}/messages/fuzz_object_messages.cpp)
target_link_libraries(fuzz_object_messages PRIVATE canvas)
# Image messages from the input to image objects on a fake picture, with write-back.
tessary_fuzz_target(image_messages ${CMAKE_CURRENT_LIST_DIR}/messages/fuzz_image_messages.cpp)
target_link_libraries(fuzz_image_messages PRIVATE canvas)
