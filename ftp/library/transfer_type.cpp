/*
 * Chooses between text and binary transfer. A download is judged by its remote name alone, because
 * no local bytes exist to look at. An upload's name must be a path that can be opened, since its
 * bytes are read unless the extension already marks a picture.
 */
#include "transfer_type.h"

#include "ftp_client.h"
#include "ftp_library.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const char *extension_of(const char *name) {
    // The search covers the whole path, so "a.b/readme" yields ".b/readme", which is in neither
    // list. A name without a dot yields null.
    return std::strrchr(name, '.');
}

bool is_text_extension(const char *extension) {
    static const char *const text_extensions[] = {".htm", ".html", ".cdf", ".txt",  ".def",
                                                  ".wrl", ".pkg",  ".ini", ".java", ".cpp",
                                                  ".h",   ".c",    ".rc"};
    for (const char *text : text_extensions)
        if (std::strcmp(extension, text) == 0) return true;
    return false;
}

bool is_picture_extension(const char *extension) {
    static const char *const pictures[] = {".png", ".gif", ".jpg", ".jpeg", ".bmp"};
    for (const char *picture : pictures)
        if (strcasecmp(extension, picture) == 0) return true;
    return false;
}

// Text is printable characters, tabs and line ends; a carriage return counts only before a
// line feed. A file that cannot be read goes as binary, which never alters its bytes.
int type_by_content(const char *path) {
    std::FILE *file = std::fopen(path, "rb");
    if (!file) return transfer_binary;
    // Text is assumed until a byte disproves it, so an empty file goes as text.
    int type = transfer_ascii;
    int c = 0;
    while (type == transfer_ascii && (c = std::fgetc(file)) != EOF) {
        if (c == '\r') {
            c = std::fgetc(file);
            // A carriage return as the last byte is followed by EOF and also makes the file
            // binary.
            if (c != '\n') type = transfer_binary;
        } else if ((c < 32 || c > 254) && c != '\n' && c != '\t') {
            type = transfer_binary;
        }
    }
    std::fclose(file);
    return type;
}

} // namespace

int TransferTypeFor(const char *name, int direction) {
    if (!name) return transfer_binary;
    const char *extension = extension_of(name);
    if (direction == direction_download)
        return extension && is_text_extension(extension) ? transfer_ascii : transfer_binary;
    if (extension && is_picture_extension(extension)) return transfer_binary;
    return type_by_content(name);
}
