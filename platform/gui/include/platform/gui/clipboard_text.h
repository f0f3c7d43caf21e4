// The application's clipboard in the two forms scripts read and write: plain text (CF_TEXT,
// as text/plain) and a list of dropped files (CF_HDROP, as text/uri-list). Texts are the
// engine's bytes; conversion to and from the toolkit happens here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ClipboardText {
    bool present = false;           // text/plain without a file list
    std::string text;               // when present
    std::vector<std::string> files; // local paths of a file list, in its order
};

// False without a window system to hold a clipboard.
bool clipboard_available();
// What the clipboard holds; a file list wins over the text a file manager puts beside it.
ClipboardText read_clipboard_text();
// The clipboard emptied and given the text; false when there is no clipboard.
bool set_clipboard_text(std::string_view text);
