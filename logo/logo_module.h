// The one logo of the process: made on process attach, closed by its own timer.
#pragma once

#include <QPoint>
#include <QSize>

#include <string>

class LogoWindow;

// Makes and shows the logo for a display of that depth from the bitmaps in the folder; false
// when no window could be made (no application object). Does nothing while a logo shows.
bool CreateLogoWindow(const std::string &folder, int display_depth);
// The window's place: centred on the screen by signed halving.
QPoint logo_origin(QSize screen, QSize window);
// The logo shown now, null before it was made and after it closed.
LogoWindow *current_logo_window();
// The folder holding this library, absolute; empty when it cannot be found.
std::string logo_library_folder();
