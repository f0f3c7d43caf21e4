// What a linked file is, by its extension, looked up in the generator's extension lists.
#pragma once

#include <string_view>

enum LinkedFileClass : int {
    LINKED_OTHER = 0,
    LINKED_VIDEO = 1,
    LINKED_QUICKTIME = 2,
    LINKED_FLASH = 3,
    LINKED_FLASH_VIDEO = 4,
    LINKED_VRML = 5,
    LINKED_HTML = 6,
    LINKED_DOCUMENT = 7,
    LINKED_AUDIO = 8,
    LINKED_MP3 = 9,
    LINKED_REALMEDIA = 10,
};

// Kind bits of web media.
enum : unsigned {
    MEDIA_JPG = 1,
    MEDIA_GIF = 2,
    MEDIA_PNG = 4,
    MEDIA_WMF = 8,
    MEDIA_AUDIO = 32,
    MEDIA_VIDEO = 64,
    MEDIA_FLASH = 128,
    MEDIA_UNKNOWN = 1024,
    MEDIA_IMAGE_KINDS = 0x17,
    MEDIA_LINKED_KINDS = 0x1E0,
};

int ClassifyLinkedFile(std::string_view file_name);
unsigned GetWebMediaKind(std::string_view file_name);
