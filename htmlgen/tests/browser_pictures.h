// Pages as a browser draws them: headless Chromium's screenshot of a page written into a
// folder, at a fixed window size and scale.
#pragma once

#include "testing/temp_folder.h"

#include <QImage>

#include <string>

QImage browser_picture(const testing_support::TempFolder &folder, const std::string &name,
                       const std::string &page, int width = 800, int height = 600);
