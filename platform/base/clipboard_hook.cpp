/*
 * Holds one process-wide writer; installing another replaces it, and installing null disables
 * putting text.
 */
#include "platform/base/clipboard_hook.h"

namespace {
ClipboardTextWriter clipboard_writer = nullptr;
} // namespace

void platform_set_clipboard_text_writer(ClipboardTextWriter writer) {
    clipboard_writer = writer;
}

bool platform_put_clipboard_text(std::string_view text) {
    return clipboard_writer && clipboard_writer(text);
}
