/*
 * Builds the dialog font, derives the base units from it, and uses them to turn each template
 * rectangle into pixels before a control is placed.
 */
#include "dialog_layout.h"

#include "platform/gui/fonts.h"

#include <QWidget>

#include <cstring>

namespace {

constexpr int dialog_point_size = 8;
constexpr const char *dialog_face = "MS Sans Serif";

QFont dialog_font() {
    LogFont logfont;
    // A negative lfHeight asks for a character height rather than a cell height: at 96 dpi, 8
    // points come to -11.
    logfont.lfHeight = -MulDiv(dialog_point_size, LOGICAL_DPI, 72);
    logfont.lfWeight = FW_NORMAL;
    std::strncpy(logfont.lfFaceName, dialog_face, LF_FACESIZE - 1);
    return create_font(logfont).qfont;
}

} // namespace

// base_ is computed from font_, so font_ must stay declared before it in the class.
DialogLayout::DialogLayout(QWidget *dialog, int cx, int cy)
    : dialog_(dialog), font_(dialog_font()), base_(dialog_base_units(font_)) {
    dialog_->setFont(font_);
    handle_for_widget(dialog_);
    // Pages take the size of the sheet that holds them.
    if (cx > 0 && cy > 0) dialog_->setFixedSize(pixels(0, 0, cx, cy).size());
}

QRect DialogLayout::pixels(int x, int y, int cx, int cy) const {
    return dialog_units_to_pixels(QRect(x, y, cx, cy), base_);
}

// The dialog becomes the control's owner through setParent. An id of 0 leaves the control without
// one, as for plain captions.
void DialogLayout::put(QWidget *control, int id, int x, int y, int cx, int cy) {
    control->setParent(dialog_);
    control->setGeometry(pixels(x, y, cx, cy));
    if (id != 0) SetDlgCtrlID(handle_for_widget(control), id);
}

QWidget *parent_widget(std::uint32_t parent) {
    return parent ? widget_of(parent) : nullptr;
}
