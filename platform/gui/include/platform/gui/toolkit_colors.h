// The toolkit's colour of a colour reference (0x00BBGGRR), for widgets that take QColor.
#pragma once

#include "platform/gui/draw_types.h"

#include <QColor>

inline QColor color_to_qcolor(ColorRef c) {
    return QColor::fromRgb(color_to_rgb(c));
}
