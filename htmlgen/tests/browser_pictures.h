// Pages as a browser draws them: headless Chromium's screenshot of a page written into a
// folder, at a fixed window size and scale.
#pragma once

#include "testing/temp_folder.h"

#include <QImage>
#include <QRect>

#include <string>

QImage browser_picture(const testing_support::TempFolder &folder, const std::string &name,
                       const std::string &page, int width = 800, int height = 600);
// The page's document after its scripts ran, as headless Chromium serialises it; the query
// (from "?") follows the page's address.
std::string browser_dom(const testing_support::TempFolder &folder, const std::string &name,
                        const std::string &query = "");

// The tolerance browser and canvas pictures are compared with: a channel apart by more
// than this is a different pixel.
constexpr int PICTURE_DIFFERENCE = 24;
bool pixels_differ(QRgb a, QRgb b);
// The box around the pixels of the area that are not the background.
QRect ink_box(const QImage &picture, const QRect &area, QRgb background);
