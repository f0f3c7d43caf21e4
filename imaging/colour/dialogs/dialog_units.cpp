#include "dialog_units.h"

#include "platform/gui/fonts.h"

#include <cstring>

QFont colour_dialog_font(const char *face, int points) {
    LogFont logfont;
    logfont.lfHeight = -MulDiv(points, LOGICAL_DPI, 72);
    logfont.lfWeight = FW_NORMAL;
    std::strncpy(logfont.lfFaceName, face, LF_FACESIZE - 1);
    return create_font(logfont).qfont;
}
