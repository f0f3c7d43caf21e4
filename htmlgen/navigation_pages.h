// The site-level pages of a DHTML site: the navigation index, a floating list of links to all
// pages that slides in when the pointer touches its icon, and the frameset that shows the
// pages in the main frame MyFrm beside the footer's frame.
#pragma once

#include <string>

class DhtmlPageContext;

// Saves the program's built-in image by number under the name in the output folder and
// copies it into the site (the image folder when there is one); the site name, or empty.
std::string SaveBuiltInIcon(int number, const char *name);

// Empty when the site needs no index (no number or picture footer, or a single page).
std::string WriteNavigationIndexPage(DhtmlPageContext &context);
// The footer frame shows `footer`; empty outside the DHTML mode or without footer bits.
std::string WriteFramesetPage(DhtmlPageContext &context, const std::string &footer);
