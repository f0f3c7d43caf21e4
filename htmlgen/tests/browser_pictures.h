// Pages as a browser draws them: headless Chromium's screenshot of a page written into a
// folder, at a fixed window size and scale.
#pragma once

#include "testing/temp_folder.h"

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

QImage browser_picture(const testing_support::TempFolder &folder, const std::string &name,
                       const std::string &page, int width = 800, int height = 600);
// The page's document after its scripts ran, as headless Chromium serialises it; the query
// (from "?") follows the page's address.
std::string browser_dom(const testing_support::TempFolder &folder, const std::string &name,
                        const std::string &query = "");

// Expects the browser's picture of a white page to be the canvas's: outside the text box at
// most one pixel in 200 has a channel more than 24 apart, and the text's ink lies within
// three pixels of the canvas's on every side (fonts hint apart).
void expect_like_canvas(const QImage &canvas, const QImage &browser, const QRect &text_box);
// The share (0 to 1) of the area's pixels that have a channel more than 24 apart.
double differing_share(const QImage &a, const QImage &b, const QRect &area);
// The ink of each line of text in the area of a white picture, top to bottom: one box per run
// of rows holding ink.
std::vector<QRect> ink_lines(const QImage &picture, const QRect &area);
