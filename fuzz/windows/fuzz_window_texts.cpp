// The first byte picks a reader of the window layer's texts, the rest (up to a zero byte) is
// the text: a colour, a font spec (its font made and measured), an accelerator, a cursor
// name, an icon name or a window name, or a window command (on a canvas window with a few
// objects or on a text window, as the first byte says). A colour read back from its own text
// must be the same colour; nothing may crash, read freed memory or loop.
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/cursor_names.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_definition.h"
#include "app/windows/window_menu.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_commands.h"
#include "fuzz/gui_fuzzing.h"
#include "records/gpk_records.h"

#include "platform/gui/fonts.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void must(bool condition) {
    if (!condition) std::abort();
}

void read_color(const char *text) {
    ColorRef color;
    ParseColorSpec(text, &color);
    ColorRef again;
    must(ParseColorSpec(ColorToText(color), &again) && again == (color & 0xFFFFFF));
    must(ParseColorSpec(ColorToHexText(color), &again) && again == (color & 0xFFFFFF));
    must(ColorFromText(text) == color);
    float hue, saturation, lightness;
    RgbToHsl(color, &hue, &saturation, &lightness);
    must(hue >= 0 && hue <= 360 && saturation >= 0 && saturation <= 1 && lightness >= 0 &&
         lightness <= 1);
}

// The toolkit keeps what it made for every face and size it was asked for, so the fonts are
// made at a few faces, and at the sizes where the readers' limits lie: small ones, and those
// about and beyond the largest size, each kept or folded onto one of a few.
std::int32_t folded_height(std::int32_t height) {
    if (height >= -8 && height <= 8) return height;
    static constexpr std::int32_t large[] = {MAX_FONT_PIXELS - 1, MAX_FONT_PIXELS,
                                             MAX_FONT_PIXELS + 1, 20000, INT32_MAX};
    std::int32_t size = large[std::uint32_t(height) % 5];
    return height < 0 ? -size : size;
}

void fold_face(LogFont &font) {
    std::strcpy(font.lfFaceName, std::strlen(font.lfFaceName) % 2 ? "Arial" : "Courier New");
}

void read_font(const char *text) {
    LogFont logfont;
    if (!ParseFontSpec(text, &logfont)) return;
    LogFont asked;
    if (!font_spec_to_logfont(text, asked)) return;
    fold_face(asked);
    asked.lfHeight = folded_height(asked.lfHeight);
    text_metrics(create_font(asked).qfont);
    asked.lfHeight = folded_height(logfont.lfHeight);
    text_metrics(create_font(asked).qfont);
}

// A pause is run only when it is short: a script may ask to wait as long as it likes.
void run_command(const char *text, bool on_text_window) {
    if (std::strncmp(text, "wait ", 5) == 0 && std::strtol(text + 5, nullptr, 10) > 5) return;
    auto window = std::make_unique<CPR_WIN>();
    QPlainTextEdit edit;
    if (on_text_window) {
        window->kind = WINDOW_TEXT;
        window->view = &edit;
    } else {
        window->kind = WINDOW_CANVAS;
        InitGpkList(window.get());
        NewCurrentStyle(window.get());
        for (std::uint32_t type : {G_BOX, G_IMAGE, G_TEXT}) {
            GpkObject *o = NewGpkObject(window.get(), type);
            o->w = o->dev_w = o->h = o->dev_h = 10;
            AppendObject(window.get(), o);
        }
    }
    KelCommandParser(window.get(), text);
    FreeGpkList(window.get());
    FreeCurrentStyle(window.get());
    window->view = nullptr;
}

void read_names(const char *text) {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    ParseAcceleratorText(text, flags, key);
    WindowIconId(text);
    std::string name = text;
    CutNameAtBlank(name.data());
    must(std::strlen(name.c_str()) <= std::strlen(text));
    // A temporary: a constant stays in the engine's table for good, one more for every input.
    Symbol *value = make_char(text);
    CursorFromName(value);
    free_value(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    start_gui_fuzzing_once("fuzz_window_texts");
    static bool installed = (InstallCanvasCommands(), true);
    (void)installed;
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const char *c = text.c_str(); // up to the first zero byte, as the engine's texts are
    switch (data[0] % 4) {
    case 0:
        read_color(c);
        break;
    case 1:
        read_font(c);
        break;
    case 2:
        run_command(c, data[0] / 4 % 2 == 1);
        break;
    default:
        read_names(c);
        break;
    }
    return 0;
}
