/*
 * Gives the script control over status bar panes, scrolling, style classes, panel data, message
 * boxes and screen refresh. Script words are turned into flags or commands by exact,
 * case-sensitive comparison, and a word outside the list falls to a default. Style commands find
 * the page and the live objects bound to a class and treat each in turn. Texts pass through KelOUT
 * on their way to the screen, and those made by value_to_string are released with engine_free
 * afterwards.
 */
#include "builtins/status_message_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing_seams.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QString>

#include <cstring>
#include <string>

namespace {

// The button words a style text may start with, longer names before their beginnings.
struct ButtonWords {
    const char *words;
    std::uint32_t type;
};
constexpr ButtonWords button_words[] = {
    {"abort retry ignore", MB_ABORTRETRYIGNORE},
    {"ok cancel", MB_OKCANCEL},
    {"ok", MB_OK},
    {"retry cancel", MB_RETRYCANCEL},
    {"yes no cancel", MB_YESNOCANCEL},
    {"yes no", MB_YESNO},
};

struct IconWord {
    const char *word;
    std::uint32_t icon;
};
constexpr IconWord icon_words[] = {{"exclamation", MB_ICONEXCLAMATION},
                                   {"information", MB_ICONINFORMATION},
                                   {"question", MB_ICONQUESTION},
                                   {"stop", MB_ICONSTOP}};

// The whole rest of the text must match, so "question" followed by anything else gives no icon.
std::uint32_t icon_of(const char *word) {
    for (const IconWord &icon : icon_words)
        if (std::strcmp(word, icon.word) == 0) return icon.icon;
    return 0;
}

// Buttons and icon from a text such as "yes no cancel question".
std::uint32_t message_box_style(const char *style) {
    for (const ButtonWords &set : button_words) {
        const std::size_t length = std::strlen(set.words);
        // "yes no cancel question" matches 13 characters, skips the blank and reads "question"
        // from position 14. Were "yes no" tried first, it would match 6 characters, and "cancel
        // question" would be looked up as an icon and give none.
        if (std::strncmp(style, set.words, length) != 0) continue;
        // The icon word follows one separating character.
        return set.type | (style[length] ? icon_of(style + length + 1) : 0);
    }
    // Without button words the whole text is taken as the icon word: "stop" sets the icon and no
    // button flag.
    return icon_of(style);
}

std::uint32_t default_button_of(const char *text) {
    if (std::strcmp(text, "second") == 0) return MB_DEFBUTTON2;
    if (std::strcmp(text, "third") == 0) return MB_DEFBUTTON3;
    return 0;
}

const char *answer_word(int answer) {
    switch (answer) {
    case IDOK:
        return "ok";
    case IDCANCEL:
        return "cancel";
    case IDABORT:
        return "abort";
    case IDRETRY:
        return "retry";
    case IDIGNORE:
        return "ignore";
    case IDYES:
        return "yes";
    case IDNO:
        return "no";
    default:
        return "";
    }
}

// A char argument's text; any other value counts as an empty text.
const char *char_text(Symbol *v) {
    const char *text = value_type(v) == TYPE_CHAR ? value_text(v) : nullptr;
    return text ? text : "";
}

// The texts passed here are string literals, which live as long as the program; keep to that when
// adding a caller.
Symbol *shared_char(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

PaneStatusBar *status_bar_of(CPR_WIN *w) {
    // A window without a status bar, or with one of another class, gives null just like a missing
    // window.
    return w ? dynamic_cast<PaneStatusBar *>(w->statusBar) : nullptr;
}

// A new font makes the frame lay its bars out again: one pixel smaller, then back.
void relayout_frame(QWidget *frame) {
    if (!frame) return;
    const QSize size = frame->size();
    frame->resize(size - QSize(1, 1));
    frame->resize(size);
}

// What "w_style" does to the page and the objects bound to the style class: apply it again,
// or take the link away with or without the class's look.
enum class StyleClassCommand { update, unbind_keeping_look, unbind_with_look };

Symbol *page_bound_to(const CPR_WIN *w, Symbol *style_class) {
    Symbol *page = w->gpkList ? w->gpkList->canvas_definition : nullptr;
    return is_definition(page) && w->pageStyleClass == style_class ? page : nullptr;
}

void restyle_page(CPR_WIN *w, Symbol *page, StyleClassCommand command) {
    // The class is looked at after the attributes were applied: when the page has none, its look
    // is written into its own slots.
    if (command == StyleClassCommand::update) {
        ApplyDefinitionAttributes(w, page, nullptr);
        if (!w->pageStyleClass) WriteObjectStyleSlots(w, page, nullptr);
        return;
    }
    // The link is cut in the window and in the definition before anything is applied or written,
    // so that the class no longer takes part in what follows.
    w->pageStyleClass = nullptr;
    DeleteSlot(page, "styleclass");
    if (command == StyleClassCommand::unbind_keeping_look) {
        WriteObjectStyleSlots(w, page, nullptr);
        return;
    }
    // Colour and background are reset first; the definition's own attributes are applied last and
    // so win over these defaults.
    KelCommandParser(w, "page bgc white");
    KelCommandParser(w, "page background ");
    ApplyDefinitionAttributes(w, page, nullptr);
}

void restyle_object(CPR_WIN *w, GpkObject *o, StyleClassCommand command) {
    Symbol *definition = o->definition;
    if (command == StyleClassCommand::update) {
        ApplyDefinitionAttributes(w, definition, o);
        if (!o->styleclass) WriteObjectStyleSlots(w, definition, o);
    } else {
        // As for the page, both ends of the link go first; then either the present look is written
        // to the definition, or the definition's own attributes are applied to the object.
        o->styleclass = nullptr;
        DeleteSlot(definition, "styleclass");
        if (command == StyleClassCommand::unbind_keeping_look)
            WriteObjectStyleSlots(w, definition, o);
        else
            ApplyDefinitionAttributes(w, definition, o);
    }
    // Hidden objects and those no longer live need no redrawing.
    if (o->state == OBJECT_LIVE && !o->hidden) InvalidateObject(w, o);
}

void restyle_bound(CPR_WIN *w, Symbol *style_class, StyleClassCommand command) {
    if (Symbol *page = page_bound_to(w, style_class)) restyle_page(w, page, command);
    if (!w->gpkList) return;
    // The next object is read after the current one was restyled, so restyling must not unlink or
    // free it.
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (o->state == OBJECT_LIVE && is_definition(o->definition) && o->styleclass == style_class)
            restyle_object(w, o, command);
}

} // namespace

Symbol *bi_refreshOff() {
    RefreshOff();
    return YESSYM;
}

Symbol *bi_refreshOn() {
    RefreshOn();
    return YESSYM;
}

Symbol *bi_init_card() {
    return YESSYM;
}

Symbol *bi_w_window_id(Symbol *) {
    return NOSYM;
}

Symbol *bi_w_scroll(Symbol *y, Symbol *x, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    // A missing window and a coordinate that is no int both answer MUSYM; NOSYM is left for a
    // scroll that was refused.
    if (!w || value_type(x) != TYPE_INT || value_type(y) != TYPE_INT) return MUSYM;
    return logical_answer(w->ScrollTo(value_int(x), value_int(y)) != 0);
}

Symbol *bi_w_statustext(Symbol *text, Symbol *pane, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    PaneStatusBar *bar = status_bar_of(w);
    // MUSYM counts as no text here and is refused, not shown.
    if (!bar || value_type(pane) != TYPE_INT || !text || text == MUSYM) return NOSYM;
    // The script counts panes from 1 and the bar from 0, so pane 1 is index 0 and pane 0 fails the
    // range test.
    const int index = value_int(pane) - 1;
    if (index < 0 || index >= bar->pane_count()) return NOSYM;
    const char *word = value_type(text) == TYPE_CHAR ? value_text(text) : nullptr;
    // The font is set for the whole bar, though a valid pane number is still required. A font that
    // cannot be had leaves the old one, and the answer is yes all the same.
    if (word && std::strncmp(word, "font ", 5) == 0) {
        if (const Font *font = GetCachedFont(w, word + 5, 0)) bar->setFont(font->qfont);
        relayout_frame(w->frame);
        return YESSYM;
    }
    if (word && (std::strcmp(word, "activate") == 0 || std::strcmp(word, "inactivate") == 0)) {
        // The disabled flag is cleared for both words and set again for "inactivate". Only these
        // two get here, so the first letter tells them apart; the pane's other style flags, id and
        // width are handed back unchanged.
        std::uint32_t style = bar->pane_style(index) & ~SBPS_DISABLED;
        if (word[0] == 'i') style |= SBPS_DISABLED;
        bar->set_pane_info(index, bar->pane_id(index), style, bar->pane_width(index));
        bar->update();
        return YESSYM;
    }
    // Any kind of value can be shown, since it is turned into text first. The QString holds its
    // own copy, so the text can be freed before the bar repaints.
    char *shown = value_to_string(text);
    bar->set_pane_text(index, QString::fromUtf8(KelOUT(shown ? shown : "")));
    engine_free(shown);
    bar->update();
    return YESSYM;
}

Symbol *bi_w_style(Symbol *command, Symbol *style_class, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || value_type(command) != TYPE_CHAR) return NOSYM;
    const char *word = value_text(command);
    if (!word) word = "";
    const struct {
        const char *word;
        StyleClassCommand action;
    } words[] = {{"update", StyleClassCommand::update},
                 {"delete", StyleClassCommand::unbind_keeping_look},
                 {"remove", StyleClassCommand::unbind_with_look}};
    for (const auto &c : words)
        if (std::strcmp(word, c.word) == 0) {
            // The answer is yes even when nothing on the canvas was bound to the class.
            restyle_bound(w, style_class, c.action);
            return YESSYM;
        }
    // Any other word is taken as the name of an attribute to read from the class.
    return KelGetStyle(style_class, word, 1);
}

Symbol *bi_w_panel_depth(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w ? make_constant(TYPE_INT, w->panelSize, 0, nullptr) : NOSYM;
}

Symbol *bi_w_panel_position(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    static const char *const sides[] = {"upper", "right", "left", "bottom"};
    // Sides run from 0 to 3, so 1 answers "right"; a value outside gives an empty text instead of
    // reading past the table.
    return shared_char(w->panelSide >= 0 && w->panelSide < 4 ? sides[w->panelSide] : "");
}

Symbol *bi_MessageBox(Symbol *default_button, Symbol *style, Symbol *title, Symbol *text) {
    // One char value among title, style and default button is enough to go on; the others then
    // count as empty texts.
    if (value_type(title) != TYPE_CHAR && value_type(style) != TYPE_CHAR &&
        value_type(default_button) != TYPE_CHAR)
        return NOSYM;
    const std::uint32_t type =
        message_box_style(char_text(style)) | default_button_of(char_text(default_button));
    char *message = value_to_string(text);
    // The output conversion answers in one buffer: the caption is copied out first.
    const std::string caption = *char_text(title) ? KelOUT(char_text(title)) : " ";
    // An empty or missing message is shown as one blank, like an empty caption. The converted text
    // is copied before the message is freed.
    const std::string shown = message && *message ? KelOUT(message) : " ";
    engine_free(message);
    // The box belongs to the active window, and the call returns only once the user has answered.
    const int answer =
        MessageBox(handle_of(QApplication::activeWindow()), shown.c_str(), caption.c_str(), type);
    return shared_char(answer_word(answer));
}
