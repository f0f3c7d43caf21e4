// The site-level pages of a DHTML site: the navigation index, a floating list of links to all
// pages that slides in when the pointer touches its icon, and the frameset that shows the
// pages in the main frame MyFrm beside the footer's frame.
#pragma once

#include <string>

class DhtmlPageContext;

// Empty when the site needs no index (no number or picture footer, or a single page).
std::string WriteNavigationIndexPage(DhtmlPageContext &context);
// The footer frame shows `footer`; empty outside the DHTML mode or without footer bits.
std::string WriteFramesetPage(DhtmlPageContext &context, const std::string &footer);
