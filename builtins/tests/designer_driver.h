// What the checks of the example designer share: keys, menus, clicks and drags sent by xdotool
// at the new page's coordinates, the page cut out of a screen grab, colour tests on it, and
// the designer started on a knowledge base of the check's own.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The X headers define names that the toolkit's headers use, so they come last.
#include "testing/x11_probe.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace designer {

constexpr auto patience = std::chrono::seconds(20);
// The new page's drawing area in the frame's client area: the first page's stands at (6, 52),
// and each new page opens 20 pixels further right and down. Its part shown on the screen.
constexpr int PAGE_X = 26, PAGE_Y = 72, SHOWN_W = 600, SHOWN_H = 420;
// The tool bar docked at the frame's right: its buttons' centres in the client area, from
// the top (Select, Text, Picture, Box, Circle, Line, Polyline, Curve).
constexpr int TOOL_X = 864, TOOL_Y = 58, TOOL_STEP = 26;

void pause(int milliseconds);
// Runs xdotool with the arguments and waits for it; whether it ran and exited with 0.
bool xdo(const std::vector<std::string> &arguments);
// Presses the keys (xdotool's names, "alt+f"), then waits for the program to take them.
void key(const std::string &keys);
void type_text(const std::string &text);
// Opens a menu by its Alt letter and chooses the item of that letter.
void menu(const char *menu_letter, const char *item_letter);
// A click and a drag at points of the new page.
void click(int x, int y);
void drag(int x1, int y1, int x2, int y2);
// A click on the tool bar's button of that place, counted from 0.
void click_tool(int place);

// The tool bar's button of that place as a screen grab shows it.
QImage tool_button_of(const QImage &screen, int place);
// The new page's shown part of a screen grab.
QImage page_of(const QImage &screen);
bool dark(const QImage &page, int x, int y);
bool dark_in(const QImage &page, QRect area);
bool has_colour(const QImage &page, QRect area, bool (*wanted)(QColor));
// Whether the window, as grabbed, is painted: more than a few colours in it. The grab is
// saved as the picture.
bool painted(Display *display, Window window, const std::filesystem::path &picture);

// The page file once it is whole (its closing html tag written); empty when it is not within
// the patience.
std::filesystem::path wait_for_page(const std::filesystem::path &file);

// Copies the knowledge base (its .dta, .bt and .ink files) into the folder as zarnKB; the
// copy's path without an ending.
std::string copy_knowledge_base(const std::string &knowledge_base,
                                const std::filesystem::path &folder);
// Starts the designer on the knowledge base and waits for its frame; 0 when it did not come.
// The new page's coordinates are taken from the frame's place. With an error file, what the
// program writes on its standard error goes there.
Window start_designer(Display *display, const char *program, const std::string &knowledge_base,
                      pid_t &pid, const std::filesystem::path &error_file = {});

} // namespace designer
