// One entry of a folder listing, as the engine hands it out.
#pragma once

#include <cstdint>

constexpr int dir_entry_file = 0;
constexpr int dir_entry_folder = 1;
constexpr int dir_entry_link = 2;
constexpr int dir_entry_name_size = 256;

struct CUT_DIRINFOTag {
    char fileName[dir_entry_name_size]; // NUL-terminated
    std::int32_t fileSize;              // bytes; larger files are given as the largest value
    int day;
    int month; // 0 when the listing gave none
    int year;  // 0 when the listing gave none (recent entries of Unix listings)
    int hour;
    int minute;
    int isDir; // dir_entry_file, dir_entry_link, any other value a folder
};
