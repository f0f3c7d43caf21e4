#include "text/text_measure.h"

#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/fonts.h"

QString TextOfBytes(std::string_view bytes) {
    return ansi_to_qstring(bytes);
}

QString TextOfShiftJisBytes(std::string_view bytes) {
    return QString::fromStdU16String(code_page_to_utf16(CP_JAPANESE, bytes));
}

int ByteExtent(const QFont &font, std::string_view bytes) {
    return text_extent(font, TextOfBytes(bytes)).width();
}

int LineHeightOf(const QFont &font) {
    const TextMetric tm = text_metrics(font);
    return tm.tmHeight + tm.tmExternalLeading;
}
