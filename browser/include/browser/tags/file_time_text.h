// A file time as the properties texts show it: converted once from the file system's UTC to
// local time, the user's long date followed by the time of day, a time of exactly midnight
// left off; "-" for a time that is not known.
#pragma once

#include "browser/items/image_file_data.h"

#include <string>

std::string FileTimeText(FileTime time);
