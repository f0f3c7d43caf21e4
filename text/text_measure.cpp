#include "text/text_measure.h"

#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/fonts.h"

#include <QFontMetrics>

#include <algorithm>

QString TextOfBytes(std::string_view bytes) {
    return ansi_to_qstring(bytes);
}

std::uint32_t CodePageOfBytes() {
    return ansi_code_page();
}

QString TextOfShiftJisBytes(std::string_view bytes) {
    return QString::fromStdU16String(code_page_to_utf16(CP_JAPANESE, bytes));
}

int ByteExtent(const QFont &font, std::string_view bytes) {
    return text_extent(font, TextOfBytes(bytes)).width();
}

// The metrics' own height and leading, as the text metric record reads them, without the
// record's costlier fields.
int LineHeightOf(const QFont &font) {
    const QFontMetrics m(font);
    return m.ascent() + m.descent() + std::max(0, m.leading());
}
