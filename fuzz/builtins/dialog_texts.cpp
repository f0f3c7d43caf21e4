// The texts the dialog built-ins read: filter texts ("desc|pattern||"), font specs and colour
// texts. The first byte picks the text kind, the second a filter pair; the rest is the text.
#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "builtins/dialogs/file_dialog_state.h"
#include "platform/gui/common_dialogs.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check_filter(const QString &filter, int pair) {
    const QString pattern = FilterPattern(filter, pair);
    if (pattern.contains(u'|') || FirstFilterPattern(filter).contains(u'|')) std::abort();
    const QString name = NameForFilter(filter, pair, QStringLiteral("typed.name"));
    if (name.contains(u'|')) std::abort();
    const int found = FilterPairForName(filter, QStringLiteral("page.htm"));
    if (found != 0 && FilterPattern(filter, found).isEmpty()) std::abort();
    name_filters_of(filter);
    FolderOfChosenPath(filter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    switch (data[0] % 3) {
    case 0:
        check_filter(QString::fromLatin1(text.data(), qsizetype(text.size())), int(data[1]) - 8);
        break;
    case 1: {
        LogFont font;
        ParseFontSpec(text.c_str(), &font);
        if (font.lfFaceName[LF_FACESIZE - 1] != 0) std::abort();
        break;
    }
    default: {
        const ColorRef colour = ColorFromText(text.c_str());
        if (colour > 0xFFFFFF) std::abort();
        ColorToHexText(colour);
        break;
    }
    }
    return 0;
}
