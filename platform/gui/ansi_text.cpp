#include "platform/gui/ansi_text.h"

#include "platform/base/code_page.h"

QString ansi_to_qstring(std::string_view bytes) {
    std::u16string wide = code_page_to_utf16(CP_ACP, bytes);
    return QString(reinterpret_cast<const QChar *>(wide.data()), qsizetype(wide.size()));
}

std::string qstring_to_ansi(const QString &text) {
    return utf16_to_code_page(
        CP_ACP, {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())});
}
