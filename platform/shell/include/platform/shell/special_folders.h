// The special folders by their CSIDL numbers: the desktop's virtual folders and the user's
// folders as the XDG user directories name them. Printers and Control Panel do not exist here:
// they answer E_FAIL, as every number not listed does.
#pragma once

#include "platform/base/result_codes.h"
#include "platform/shell/item_id_list.h"

#include <string>

enum : int {
    CSIDL_DESKTOP = 0x00,
    CSIDL_INTERNET = 0x01,
    CSIDL_CONTROLS = 0x03,
    CSIDL_PRINTERS = 0x04,
    CSIDL_PERSONAL = 0x05,
    CSIDL_FAVORITES = 0x06,
    CSIDL_BITBUCKET = 0x0A,
    CSIDL_MYMUSIC = 0x0D,
    CSIDL_MYVIDEO = 0x0E,
    CSIDL_DESKTOPDIRECTORY = 0x10,
    CSIDL_DRIVES = 0x11,
    CSIDL_NETWORK = 0x12,
    CSIDL_APPDATA = 0x1A,
    CSIDL_COMMON_APPDATA = 0x23,
    CSIDL_MYPICTURES = 0x27,
};

// The absolute id list of a special folder (the Desktop's is empty).
HRESULT SpecialFolderLocation(int csidl, ItemIdList &id);
// The path of a special folder of the file system; E_FAIL for the virtual ones.
HRESULT SpecialFolderPath(int csidl, std::string &path);

// The user's documents folder; the user's application data folder (the desktop's generic data
// folder). When the desktop names none, a folder made below the program's folder serves.
std::string documents_folder();
std::string app_data_folder();
// The desktop folder; the home folder when the desktop folder does not exist.
std::string desktop_folder();
