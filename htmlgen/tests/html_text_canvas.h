// HTML texts on the tests' canvas: the scripted engine stands for the editing host, whose load
// the canvas waits for before it draws the text with its own renderer, and the imaging library
// is bound for the renderings.
#pragma once

#include "imaging/imaging_calls.h"

struct CPR_WIN;

class HtmlTextCanvas {
public:
    HtmlTextCanvas();
    ~HtmlTextCanvas();
    HtmlTextCanvas(const HtmlTextCanvas &) = delete;
    HtmlTextCanvas &operator=(const HtmlTextCanvas &) = delete;

    // Paints the window's page once and waits until every HTML text on it has loaded; false
    // when one did not within two seconds.
    static bool load(CPR_WIN *window);
    // Ends the hosts of the window's HTML texts, before the window goes.
    static void release(CPR_WIN *window);

private:
    ImagingCalls saved_imaging_;
};
