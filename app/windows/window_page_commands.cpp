// The page verbs that set the page's geometry and the canvas view's transition: "page size",
// "page orientation", "exterior" and "effect".
#include "app/windows/window_verbs.h"

#include "app/canvas_view.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"

#include "platform/gui/scroll_view.h"

#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Each verb parses its argument and writes the result into the window record or its canvas view.
// The page size is kept twice, in unzoomed units and scaled by the zoom, with -1 in all four
// fields for an automatic size. Size and orientation changes end in RecomputePage, which renews
// the canvas scroll sizes before repainting, while the exterior only needs a repaint.
struct PageTransitionName {
    const char *name;
    int code;
};
constexpr PageTransitionName PageTransitionEffect[] = {
    {"dissolve", 1},  {"scroll right", 2}, {"scroll left", 3},  {"scroll down", 4},
    {"scroll up", 5}, {"wipe right", 6},   {"wipe left", 7},    {"wipe down", 8},
    {"wipe up", 9},   {"iris", 11},        {"zoom", 12},        {"page turn", 13},
    {"blinds", 14},   {"mosaic", 15},      {"iris circle", 16},
};

// Rounds halves away from zero: 15 at zoom 150 is 22.5 and gives 23, and -15 gives -23. The
// product is formed in long long so that it cannot overflow an int.
int zoomed(int value, int zoom) {
    long long scaled = static_cast<long long>(value) * zoom;
    return int(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
}

// Null when the chosen view is not a canvas; input mode without an input view falls back to the
// active view.
CMeroCanvasView *mode_canvas_view(const CPR_WIN &w) {
    QWidget *view = w.mode == MODE_INPUT && w.inputView ? w.inputView : w.activeView;
    return dynamic_cast<CMeroCanvasView *>(view);
}

} // namespace

// The page's views show their backing images until told to paint them again.
void InvalidatePage(CPR_WIN *w) {
    if (w->frame)
        invalidate_view(w->frame);
    else if (w->dialog)
        invalidate_view(w->dialog);
}

void RecomputePage(CPR_WIN *w) {
    if (CMeroCanvasView *view = mode_canvas_view(*w))
        view->RecalcScrollSizes(static_cast<CMerowndDoc *>(w->document));
    if (w->frame) invalidate_view(w->frame);
}

int PageSizeCommand(CPR_WIN *w, const char *argument) {
    const char *blank = std::strchr(argument, ' ');
    std::string first(argument, blank ? std::size_t(blank - argument) : std::strlen(argument));
    if (first.empty()) return 0;
    if (!blank) {
        // "auto" is the only single word accepted, and only while both zooms are 100.
        if (first != "auto" || w->zoomX != 100 || w->zoomY != 100) return 0;
        if (w->pageUnitWidth != -1 || w->pageUnitHeight != -1 || w->pageWidth != -1 ||
            w->pageHeight != -1) {
            w->pageUnitWidth = w->pageUnitHeight = w->pageWidth = w->pageHeight = -1;
            RecomputePage(w);
        }
        return 1;
    }
    if (!blank[1]) return 0;
    int width = 0, height = 0;
    if (!ReadDecimal(first.c_str(), width) || !ReadDecimal(blank + 1, height)) return 0;
    if (width != w->pageUnitWidth || height != w->pageUnitHeight) {
        // At zoom 150, "800 600" stores 800 by 600 as units and 1200 by 900 as the scaled page.
        w->pageWidth = zoomed(width, w->zoomX);
        w->pageHeight = zoomed(height, w->zoomY);
        w->pageUnitWidth = width;
        w->pageUnitHeight = height;
        RecomputePage(w);
    }
    return 1;
}

int PageOrientationCommand(CPR_WIN *w, const char *argument) {
    int portrait = -1;
    if (std::strncmp(argument, "landscape", 9) == 0) portrait = 0;
    if (std::strncmp(argument, "portrait", 8) == 0) portrait = 1;
    // An unknown word or the orientation already set succeeds without change; swapping again would
    // turn the page back.
    if (portrait < 0 || portrait == w->portrait) return 1;
    w->portrait = portrait;
    std::swap(w->pageUnitWidth, w->pageUnitHeight);
    std::swap(w->pageWidth, w->pageHeight);
    RecomputePage(w);
    return 1;
}

int ExteriorCommand(CPR_WIN *w, const char *argument) {
    // Numbers missing from the argument stay 0.
    short values[4] = {};
    std::sscanf(argument, "%hd %hd %hd %hd", &values[0], &values[1], &values[2], &values[3]);
    // Stored in reverse: "1 2 3 4" puts 4 in exterior[0] and 1 in exterior[3].
    for (int i = 0; i < 4; ++i)
        w->exterior[3 - i] = values[i];
    InvalidatePage(w);
    return 1;
}

int EffectCommand(CPR_WIN *w, const char *argument) {
    auto *view = dynamic_cast<CMeroCanvasView *>(w->activeView);
    if (!view) return 0;
    int number = 0;
    if (std::strncmp(argument, "count ", 6) == 0) {
        // A number that cannot be read leaves the old setting, yet the verb still returns 1.
        if (ReadDecimal(argument + 6, number)) view->m_effectSteps = number;
        return 1;
    }
    if (std::strncmp(argument, "time ", 5) == 0) {
        if (ReadDecimal(argument + 5, number)) view->m_effectSeconds = number;
        return 1;
    }
    // The whole name must match, so "iris circle" is not taken for "iris"; a name outside the
    // table sets the kind to 0.
    int code = 0;
    for (const PageTransitionName &row : PageTransitionEffect)
        if (std::strcmp(row.name, argument) == 0) code = row.code;
    view->m_effectKind = code;
    return 1;
}
