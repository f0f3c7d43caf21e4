// The XSPF playlist of a linked folder: every media and image file of the folder is copied
// into the site and listed as a track.
#pragma once

#include <string>

// The site name of the folder's playlist, or of the copied file when the source is no folder;
// empty when nothing was written. A folder is listed once per run.
std::string WriteXspfPlaylist(const std::string &source, unsigned kind_bits);
