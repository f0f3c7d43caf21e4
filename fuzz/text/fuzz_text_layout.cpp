// The first byte chooses the box width and the zoom; the rest is the text, taken as Shift-JIS
// with lead bytes anywhere, a lead byte at the end included. Every line must start on a
// character and stay inside the text.
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/object_messages.h"
#include "platform/gui/gui_platform.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"
#include "text/vertical_text.h"
#include "text/wrapped_text.h"

#include "engine/init.h"
#include "engine/script_values.h"
#include "engine/strtst.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

namespace {

struct Page {
    CPR_WIN window;
    GpkObject object;
};

Page &page() {
    static Page *p = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "fuzz_text_layout";
        static char *argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        init_gui_platform(LANG_JAPANESE);
        set_system_language(LANG_JAPANESE);
        if (!start_sandboxed_script_engine()) std::abort();
        auto *out = new Page;
        out->object.type = 8;
        out->object.font_spec = engine_text_copy("Arial#10#Normal#0#0#0");
        out->object.font = GetCachedFont(&out->window, out->object.font_spec, 0);
        return out;
    }();
    return *p;
}

// Whether the offset starts a character of its paragraph, walked from the paragraph's start
// as the line walk does (a paragraph ends at a carriage return and its line feed).
bool starts_a_character(std::string_view text, int at) {
    std::size_t begin = 0;
    if (at > 0) {
        const std::size_t cr = text.rfind('\r', std::size_t(at - 1));
        if (cr != std::string_view::npos) {
            begin = cr + 1;
            if (begin < std::size_t(at) && text[begin] == '\n') ++begin;
        }
    }
    std::size_t i = begin;
    while (i < std::size_t(at))
        i += is_mbcs_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == std::size_t(at);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    Page &p = page();
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    int columns = 0;
    const std::string vertical = ToVerticalForms(text, &columns);
    if (LongestColumn(vertical) > int(vertical.size()) || LongestColumn(text) > int(text.size()))
        std::abort();
    if (!text.empty() && columns < 1) std::abort();
    GpkObject &o = p.object;
    o.w = 1 + data[0] % 200;
    o.h = 200;
    o.padding = data[0] % 7;
    const double s = 0.25 + (data[0] >> 5) * 0.5;
    const TextLayoutWords layout;
    const WrappedLayout lines = LayOutWrapped(&o, layout, text, s, o.font->qfont);
    for (const WrappedLine &line : lines.lines) {
        if (line.start < 0 || line.length < 0 || line.start + line.length > int(text.size()))
            std::abort();
        if (line.length > 0 && !starts_a_character(text, line.start)) std::abort();
    }
    return 0;
}
