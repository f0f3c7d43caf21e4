// The colour dialogs are laid out as their templates give them: a font by face and point
// size, and controls at rectangles in the dialog units of that font, named by their ids.
#pragma once

#include "platform/gui/dialogs.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

QFont colour_dialog_font(const char *face, int points);

template <class Control>
Control *place_in_dialog_units(Control *control, DialogBaseUnits base, int id, int x, int y, int cx,
                               int cy) {
    control->setGeometry(dialog_units_to_pixels(QRect(x, y, cx, cy), base));
    if (id) control->setObjectName(QString::number(id));
    return control;
}
