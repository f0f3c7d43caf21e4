// What a drag over the HTML editor carries: its data read in a fixed order of formats (files,
// HTML fragment, URL, text) and classified into a drop kind, files by their extension; the
// reader of clipboard HTML text with its header of offsets; and code-page conversion.
// Texts are bytes in the system code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QMimeData;

enum : int {
    DROP_NOTHING = 0,
    DROP_INTERNAL = 1,
    DROP_HTML = 2,
    DROP_TEXT = 3,
    DROP_URL = 4,
    DROP_FILE_OTHER = 7,
    DROP_FILE_HTML = 8,
    DROP_FILE_TEXT = 9,
    DROP_FILE_IMAGE = 10,
    DROP_FILE_OFFICE = 11,
    DROP_FILE_FLASH = 13,
    DROP_FILE_AUDIO = 14,
    DROP_FILE_VIDEO = 15,
    DROP_FILE_SHORTCUT = 17,
    DROP_FILE_LINK = 18,
    DROP_FILE_STYLE = 19,
    DROP_FILE_SCRIPT = 20,
    DROP_SEVERAL_FILES = 21
};

// The formats of a drag, in the order they are tried.
enum class DropFormat { Files, Html, Url, Text };

struct FileKindRow {
    int rowKind;
    const char *patterns;
    int dropKind;
};
// Ends with a row of kind 0 and no patterns.
extern const FileKindRow FileKindTable[];

constexpr int MAX_DROPPED_FILES = 32;
constexpr std::uint32_t CP_UTF8_PAGE = 65001;

int ReadDropData(const QMimeData *data, std::string *dropText);
int ClassifyDropFormat(const QMimeData *data, DropFormat format, std::string *dropText);
// The row whose patterns name the whole extension (".png"); false and row -1 when none does.
bool MatchFileKind(std::string_view extension, const FileKindRow *table, int *row);
// The fragment of clipboard HTML text (UTF-8 with its header), in the system code page.
bool ParseCfHtmlFragment(std::string_view text, std::string *fragment);
bool ConvertCodePage(std::uint32_t from, const char *text, std::size_t length, std::uint32_t to,
                     std::string *converted);
