// "SelectFont" and "SelectColor".
#include "builtins/builtin_arguments.h"
#include "builtins/dialog_owner.h"
#include "builtins/dialogs/common_dialog_builtins.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_list.h"
#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/window_handles.h"

#include <algorithm>
#include <string>

namespace {

// Used as the starting colour when the script gives none, or gives one that is not in the font
// box's list.
constexpr ColorRef FONT_BOX_GREY = 0x808080;

bool in_font_box(ColorRef colour) {
    const auto &colours = font_box_colours();
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Builds face, size, weight, italic, underline and strikeout joined by "#", such as
// "Arial#12#Bold#0#1#0". Tenths of a point are cut off, so 125 gives 12, and a weight other than
// FW_BOLD is written as "Normal".
std::string font_spec_of(const FontChoice &choice) {
    std::string face = convert_input_text(choice.font.lfFaceName);
    auto flag = [](std::uint8_t on) { return on ? "1" : "0"; };
    return face + "#" + std::to_string(choice.point_size_tenths / 10) + "#" +
           (choice.font.lfWeight == FW_BOLD ? "Bold" : "Normal") + "#" +
           flag(choice.font.lfItalic) + "#" + flag(choice.font.lfUnderline) + "#" +
           flag(choice.font.lfStrikeOut);
}

Symbol *char_constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

} // namespace

Symbol *bi_SelectFont(Symbol *truetype_only, Symbol *colour, Symbol *spec, Symbol *window) {
    // The result starts out as the cancelled answer, so each early return below can hand it back
    // as it is.
    Symbol *result = make_char("no");
    def_slot(result, "cancel", YESSYM, YESSYM, MUSYM);
    const char *spec_text = text_argument(spec);
    const char *colour_text = text_argument(colour);
    if (!window || !spec_text || !colour_text) return result;
    CPR_WIN *record = FindWindowRecord(window);
    FontChoice choice;
    LogFont parsed;
    if (record && *spec_text && ParseFontSpec(spec_text, &parsed)) {
        choice.font = parsed;
        // Points become pixels, with 36 added to round to the nearest: 11 points at 96 dots an
        // inch give (1056 + 36) / 72 = 15. The minus sign asks for character height instead of
        // cell height.
        choice.font.lfHeight = -(parsed.lfHeight * LOGICAL_DPI + 36) / 72;
        choice.has_font = true;
    }
    const ColorRef initial = *colour_text ? ColorFromText(colour_text) : FONT_BOX_GREY;
    const bool initial_in_box = in_font_box(initial);
    choice.colour = initial_in_box ? initial : FONT_BOX_GREY;
    std::uint32_t flags = CF_EFFECTS | CF_SCREENFONTS;
    if (is_logical_word(truetype_only, "yes")) flags |= CF_TTONLY;
    QWidget *owner = DialogOwner(record);
    const bool chosen = choose_font(handle_of(owner), flags, choice);
    if (!chosen) return result;
    // Grey stands for a colour the box cannot show: keeping it keeps that colour.
    const ColorRef answer =
        !initial_in_box && choice.colour == FONT_BOX_GREY ? initial : choice.colour;
    Symbol *colour_value = char_constant(ColorToHexText(answer));
    Symbol *font_value = char_constant(font_spec_of(choice).c_str());
    // The "cancel" slot goes only once the dialog was confirmed; a script can tell the outcomes
    // apart by it.
    delete_slot_value(result, "cancel", YESSYM);
    def_slot(result, "1", GraphicTypeSymbol(G_TEXTCOLOR), colour_value, MUSYM);
    def_slot(result, "2", GraphicTypeSymbol(G_FONT), font_value, MUSYM);
    return result;
}

Symbol *bi_SelectColor(Symbol *colour, Symbol *window) {
    const char *colour_text = text_argument(colour);
    if (!window || !colour_text) return NOSYM;
    // An empty text starts from 0, which is black. The dialog then writes the user's colour into
    // the same variable.
    ColorRef chosen = *colour_text ? ColorFromText(colour_text) : 0;
    QWidget *owner = DialogOwner(FindWindowRecord(window));
    if (!choose_colour(handle_of(owner), chosen)) return NOSYM;
    return char_constant(ColorToHexText(chosen));
}
