// Small file functions several parts of the browser share: a folder made with every missing
// level above it, an icon painted into a new picture, and a file time in local time.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <cstdint>
#include <string>

// True when the folder exists afterwards; false when a level cannot be made (a file stands in
// the way, or the parent may not be written).
bool CreateFolderPath(const std::string &path);

// `bitmap` becomes a picture of that size on the background with the icon drawn over it at
// that size; false for a null icon or an empty size.
bool RenderIconToDC(const QIcon &icon, QPixmap &bitmap, int width, int height,
                    const QColor &background);

// A file time (100 ns steps since 1601, UTC) moved by the local time zone's offset at that
// moment; 0, and a time the clock cannot place, come back unchanged.
std::uint64_t FileTimeToLocal(std::uint64_t filetime);
