// The texts of the image viewer's status panes: the picture's size and colours, the file's
// size and the zoom.
#pragma once

#include <QString>

#include <cstdint>

// "File Size: 1.0 KB" and the like.
QString FileSizePaneText(std::int64_t bytes);
// "Width: 10 pixels  Height: 20 pixels  Colors: 8 bit (256 colors)"; empty for the names of
// PostScript documents, whose size is not known before they are drawn.
QString PicturePaneText(const QString &file_name, int width, int height, int bits);
// The colour count part: "16 million", "32 thousand" or the count itself.
QString ColourCountText(int bits);
QString ZoomPaneText(double zoom);
