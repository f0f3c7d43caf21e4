// A hook through which plain libraries (the site generator) put plain text on the clipboard
// without linking the window layer. The window layer installs the writer on the user-interface
// thread; until it does, nothing is put and the put reports false.
#pragma once

#include <string_view>

using ClipboardTextWriter = bool (*)(std::string_view text);

void platform_set_clipboard_text_writer(ClipboardTextWriter writer);
// The text in the engine's code page; false when no writer is installed or it found no clipboard.
bool platform_put_clipboard_text(std::string_view text);
