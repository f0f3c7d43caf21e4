// The text listing of FTP_List: one record of a format template per entry, folders and files
// into their own buffers, and the size and time texts shared with the file panes.
#pragma once

#include <cstdint>
#include <string>

// A caller's buffer and how much of it the records use.
struct ListingBuffer {
    char *text;
    std::uint16_t size;
    std::size_t used;
};

// The worker of FTP_List; sub_path is empty at the top level and names the first-level
// folder being listed inside it.
int ListRemoteFolder(const char *format, ListingBuffer &folders, ListingBuffer &files,
                     std::string &sub_path);

// The size in decimal with thousands commas, right-aligned in 11 characters.
std::string FormatSizeText(std::int64_t size);
// The user's short date, a blank and the time without seconds (at most 63 characters).
std::string FormatFileTimeText(std::int64_t filetime);
