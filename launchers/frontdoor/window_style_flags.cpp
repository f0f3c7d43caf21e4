/*
 * Translates window style bits into Qt window flags and refuses styles with the child bit, leaving
 * the caller's look untouched then.
 */
#include "launchers/frontdoor/window_style_flags.h"

#include "platform/gui/window_styles.h"

bool top_level_look_for_style(std::uint32_t style, TopLevelLook &look) {
    if (style & WS_CHILD) return false;
    look.flags = Qt::Window | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so both bits must be set for a title. One
    // alone gives neither a title nor a frameless window.
    if ((style & WS_CAPTION) == WS_CAPTION)
        look.flags |= Qt::WindowTitleHint;
    else if (!(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)))
        look.flags |= Qt::FramelessWindowHint;
    if (style & WS_SYSMENU) look.flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) look.flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) look.flags |= Qt::WindowMaximizeButtonHint;
    look.resizable = style & WS_THICKFRAME;
    return true;
}
