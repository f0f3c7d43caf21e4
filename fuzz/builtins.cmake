# Arbitrary arguments through the string and character-set built-ins.
tessary_fuzz_target(string_builtins ${CMAKE_CURRENT_LIST_DIR}/builtins/string_builtins.cpp)
target_include_directories(fuzz_string_builtins PRIVATE ${CMAKE_CURRENT_LIST_DIR}/engine)
target_link_libraries(fuzz_string_builtins PRIVATE engine engine_internal_headers)

# The sound, video field and device command languages on the fake media backend.
tessary_fuzz_target(media_commands ${CMAKE_CURRENT_LIST_DIR}/builtins/media_commands.cpp)
target_link_libraries(fuzz_media_commands PRIVATE program_root builtins)

# Selection command texts and the reorder command on a small canvas.
tessary_fuzz_target(selection_commands ${CMAKE_CURRENT_LIST_DIR}/builtins/selection_commands.cpp)
target_link_libraries(fuzz_selection_commands PRIVATE program_root builtins)
# The key texts, listing templates and patterns, number formats, path stripping and line sorting
# of the file and text built-ins.
tessary_fuzz_target(builtin_texts ${CMAKE_CURRENT_LIST_DIR}/builtins/builtin_texts.cpp)
target_link_libraries(fuzz_builtin_texts PRIVATE builtins)

# Drive list formats, registry paths through the registry stand-in, browsers' desktop entries
# and mail recipients.
tessary_fuzz_target(system_texts ${CMAKE_CURRENT_LIST_DIR}/builtins/system_texts.cpp)
target_link_libraries(fuzz_system_texts PRIVATE builtins)

# Filter texts of the file dialogs, font specs and colour texts of the dialog built-ins.
tessary_fuzz_target(dialog_texts ${CMAKE_CURRENT_LIST_DIR}/builtins/dialog_texts.cpp)
target_link_libraries(fuzz_dialog_texts PRIVATE builtins)

# URL encoding under each system language, colour texts and the text colour chosen for them.
tessary_fuzz_target(page_texts ${CMAKE_CURRENT_LIST_DIR}/builtins/page_texts.cpp)
target_link_libraries(fuzz_page_texts PRIVATE builtins)

# The fourth argument and option frames of "ftp_open", up to the FTP library it would load.
tessary_fuzz_target(ftp_open_options ${CMAKE_CURRENT_LIST_DIR}/builtins/ftp_open_options.cpp)
target_link_libraries(fuzz_ftp_open_options PRIVATE program_root builtins)

# The style and default-button texts of "MessageBox", answered by a hook instead of a user.
tessary_fuzz_target(message_box_styles ${CMAKE_CURRENT_LIST_DIR}/builtins/message_box_styles.cpp)
target_link_libraries(fuzz_message_box_styles PRIVATE program_root builtins)
