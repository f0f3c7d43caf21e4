// The verb table in its order, and the verbs that act on the window as a whole.
#include "app/windows/window_verbs.h"

#include "app/mdi_frame.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_menu.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/scroll_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns one command text into an action on a window. RunVerbTable compares the text with its verbs
// in a fixed order, and the first test that matches picks the handler and its result, in general 1
// for done and 0 for refused. Handlers get a pointer past the verb as their argument, or the whole
// text where they look for the rest themselves. Menu, border, scroll bar, label and text view
// verbs change the window record and its widgets here, while drawing verbs go through the
// layerVerb hook. Text that no test in the table takes ends in canvas_tail, which serves two
// window kinds.
constexpr std::uint32_t STYLE_SCROLL_X = 0x1, STYLE_SCROLL_Y = 0x2, STYLE_SIZING_BORDER = 0x10000,
                        STYLE_MENU_REPLACED = 0x800000;
// Longest label kept, in bytes and without its terminating zero; label_verb cuts off what lies
// beyond.
constexpr std::size_t LABEL_LIMIT = 255;

// N counts the literal's terminating zero, so N - 1 characters are compared: six for "label ". A
// text shorter than the verb fails, since strncmp stops at its end. Verbs given without a trailing
// space also match longer words, as "focus" does "focused".
template <std::size_t N> bool starts(const char *text, const char (&verb)[N]) {
    return std::strncmp(text, verb, N - 1) == 0;
}

// A dialog-kind window has no fallback to its frame, so the result can be null for either kind and
// callers test it.
QWidget *verb_target(const CPR_WIN &w) {
    if (w.kind == WINDOW_DIALOG) return w.dialog;
    return w.frame;
}

// Null for other window kinds and for a view of another class; the text verbs answer 0 then.
QPlainTextEdit *text_view(const CPR_WIN &w) {
    return w.kind == WINDOW_TEXT ? qobject_cast<QPlainTextEdit *>(w.view) : nullptr;
}

// Updates are enabled first because Qt paints nothing in a widget whose updates are off. repaint()
// then draws before the call returns instead of queueing a paint event. A window without a target
// still counts as done.
int update_target(CPR_WIN *w, bool refresh_now) {
    QWidget *target = verb_target(*w);
    if (!target) return 1;
    target->setUpdatesEnabled(true);
    target->repaint();
    // findChildren searches recursively, so nested widgets are painted at once too.
    if (refresh_now)
        for (QWidget *child : target->findChildren<QWidget *>())
            child->repaint();
    return 1;
}

// The MDI frame that carries the menu: the window's own frame, or for a window inside a parent the
// top-level window around its frame. Null if that is not an MDI frame; menubar_verb then stores
// the menu without installing it.
CMeroMDIFrame *menu_frame_of(CPR_WIN *w) {
    if (w->frameRelation == FRAME_RELATION_OWN_FRAME)
        return dynamic_cast<CMeroMDIFrame *>(w->frame);
    if (w->frameRelation != FRAME_RELATION_IN_PARENT || !w->frame) return nullptr;
    return dynamic_cast<CMeroMDIFrame *>(w->frame->window());
}

// The argument names a variable that holds the menu definition. Each refusal comes before the
// record is touched, so a bad name or definition leaves the present menu in place.
int menubar_verb(CPR_WIN *w, const char *name) {
    if (w->frameRelation != FRAME_RELATION_OWN_FRAME &&
        w->frameRelation != FRAME_RELATION_IN_PARENT)
        return 0;
    Symbol *definition = find_variable(name);
    if (!definition || definition == nil_symbol()) return 0;
    auto *menu = new WindowMenu();
    if (!menu->SetDefinition(definition)) {
        WindowMenu::Delete(menu);
        return 0;
    }
    WindowMenu *old = w->menuBar;
    w->menuBar = menu;
    w->windowFlags |= STYLE_MENU_REPLACED;
    menu->Build(1);
    if (CMeroMDIFrame *main = menu_frame_of(w)) main->InstallMenu(menu);
    // The old menu goes last, after the frame has been handed the new one.
    if (old) WindowMenu::Delete(old);
    return 1;
}

// -1 when the word is neither; words are matched as prefixes.
int on_off(const char *word, const char *on, const char *off) {
    if (std::strncmp(word, on, std::strlen(on)) == 0) return 1;
    if (std::strncmp(word, off, std::strlen(off)) == 0) return 0;
    return -1;
}

// An unknown word is refused with 0, but a window that does not lie in a parent frame accepts the
// verb with 1 and stays as it is.
int border_verb(CPR_WIN *w, const char *word) {
    int on = on_off(word, "on", "off");
    if (on < 0) return 0;
    if (w->frameRelation != FRAME_RELATION_IN_PARENT || !w->frame) return 1;
    if (on)
        w->windowFlags |= STYLE_SIZING_BORDER;
    else
        w->windowFlags &= ~STYLE_SIZING_BORDER;
    // The flag belongs on the widget that surrounds the frame, and on the frame itself only when
    // it has no parent.
    QWidget *sub = w->frame->parentWidget() ? w->frame->parentWidget() : w->frame;
    sub->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, !on);
    // Changing a window flag can hide the widget in Qt, so it has to be shown again. It ends in
    // the normal state, even if it was maximized before.
    sub->showMinimized();
    sub->showNormal();
    return 1;
}

// Takes no window: the setting is shared, so the verb sent to one window counts for the others as
// well.
int shift_verb(const char *word) {
    int yes = on_off(word, "yes", "no");
    if (yes < 0) return 0;
    ShiftStateInverted = yes;
    return 1;
}

// Without a script object nothing is denied, and the answer is false.
bool attribute_is_no(CPR_WIN *w, const char *name) {
    return w->scriptObject && is_no_value(KelGetAttr(w->scriptObject, name));
}

// Both flags are cleared first, so "off" needs no further step. "on" sets both, then an attribute
// that says no takes its bar away again: with x_scrollbar at no, only STYLE_SCROLL_Y (0x2)
// remains.
int scrollbars_verb(CPR_WIN *w, const char *word) {
    int on = on_off(word, "on", "off");
    if (on < 0) return 0;
    if (w->frameRelation != FRAME_RELATION_IN_PARENT) return 1;
    w->windowFlags &= ~(STYLE_SCROLL_X | STYLE_SCROLL_Y);
    if (on) {
        w->windowFlags |= STYLE_SCROLL_X | STYLE_SCROLL_Y;
        if (attribute_is_no(w, "x_scrollbar")) w->windowFlags &= ~STYLE_SCROLL_X;
        if (attribute_is_no(w, "y_scrollbar")) w->windowFlags &= ~STYLE_SCROLL_Y;
    }
    // In input mode the input view has the bars, if there is one; otherwise the active view. A
    // view that is null or no ScrollView changes the flags only.
    QWidget *view = w->mode == MODE_INPUT && w->inputView ? w->inputView : w->activeView;
    if (auto *scroll = dynamic_cast<ScrollView *>(view)) {
        scroll->showScrollBar(SB_HORZ, w->windowFlags & STYLE_SCROLL_X);
        scroll->showScrollBar(SB_VERT, w->windowFlags & STYLE_SCROLL_Y);
    }
    return 1;
}

int label_verb(CPR_WIN *w, const char *text) {
    std::size_t length = std::min(std::strlen(text), LABEL_LIMIT);
    // The copy is finished before the old label is freed, so a failed allocation keeps the old one
    // and the text may even lie inside it. It comes from engine_alloc because the record releases
    // its label with engine_free. A text of 300 bytes is stored as 255 and a zero.
    char *label = static_cast<char *>(engine_alloc(length + 1));
    if (!label) return 0;
    std::memcpy(label, text, length);
    label[length] = 0;
    engine_free(w->label);
    w->label = label;
    QString title = ansi_to_qstring(KelOUT(label));
    if (auto *document = static_cast<CMerowndDoc *>(w->document)) document->title = title;
    if (w->kind != WINDOW_DIALOG) {
        if (w->frame) w->frame->setWindowTitle(title);
    } else if (w->dialog) {
        w->dialog->setWindowTitle(title);
    }
    // A docked panel's dialog sits in a control bar that shows a title of its own; while the bar
    // floats, the top-level window around it needs the title too.
    if (w->subtype == SUBTYPE_DOCKED_PANEL && w->dialog) {
        if (auto *bar = dynamic_cast<ControlBar *>(w->dialog->parentWidget())) {
            bar->setWindowTitle(title);
            if (bar->isFloating()) static_cast<QWidget *>(bar)->window()->setWindowTitle(title);
        }
    }
    return 1;
}

int focus_verb(CPR_WIN *w) {
    if (QWidget *target = verb_target(*w)) {
        // Activation comes first, since a widget receives the keyboard only within the active
        // window.
        target->activateWindow();
        target->setFocus();
    }
    return 1;
}

// Refused with 0 unless something in the window's list is selected.
int reorder_verb(CPR_WIN *w, const char *text) {
    if (!w->gpkList || !w->gpkList->selection) return 0;
    return CommandHooks().layerVerb(w, LayerVerb::Reorder, text, text + 8) ? 1 : 0;
}

int panel_verb(CPR_WIN *w, const char *rest) {
    if (starts(rest, "position ")) {
        const char *side = rest + 9;
        // These are whole-word matches, so "left " with a trailing space gives 0, as does any word
        // not listed. Only the field changes here; no widget is moved.
        w->panelSide = std::strcmp(side, "bottom") == 0  ? 3
                       : std::strcmp(side, "left") == 0  ? 2
                       : std::strcmp(side, "right") == 0 ? 1
                                                         : 0;
        return 1;
    }
    if (!starts(rest, "depth ")) return 0;
    int depth = 0;
    if (!ReadDecimal(rest + 6, depth)) return 0;
    if (depth != w->panelSize) {
        w->panelSize = depth;
        // The window passes through the other mode and comes back. The new size is stored
        // beforehand, so both switches run with it. An unchanged depth skips this and only
        // repaints the frame.
        if (w->mode == MODE_INPUT) {
            w->EnterDesignMode();
            w->EnterInputMode();
        } else {
            w->EnterInputMode();
            w->EnterDesignMode();
        }
    }
    if (w->frame) w->frame->update();
    return 1;
}

int editing_verb(CPR_WIN *w, const char *word) {
    QPlainTextEdit *view = text_view(*w);
    if (!view) return 0;
    view->setReadOnly(!starts(word, "yes"));
    return 1;
}

int tabstops_verb(CPR_WIN *w, const char *number) {
    QPlainTextEdit *view = text_view(*w);
    int n = 0;
    if (!view || !ReadDecimal(number, n)) return 0;
    // Dialog units are a quarter of the average character width.
    QFontMetrics metrics(view->font());
    // The number counts average character widths: 8 at a width of 7 pixels puts the stops 56
    // pixels apart.
    view->setTabStopDistance(double(n) * metrics.averageCharWidth());
    view->viewport()->update();
    return 1;
}

int tooltip_verb(CPR_WIN *w, const char *text) {
    // The text is the whole command, here matched without a trailing space. A bare "tooltip" has 7
    // characters, so the length is checked before reading at offset 8. Anything but "yes" there
    // turns the tips off.
    bool yes = std::strlen(text) > 8 && starts(text + 8, "yes");
    w->EnableToolTips(yes ? 1 : 0);
    return 1;
}

// Returns after the time has passed, with messages handled meanwhile. Negative numbers are
// refused; 0 returns without pumping.
int wait_verb(CPR_WIN *w, const char *number) {
    int ms = 0;
    if (!ReadDecimal(number, ms) || ms < 0) return 0;
    w->TimedPump(ms);
    return 1;
}

// The hook's answer is passed on unchanged, negative values included; canvas_tail relies on that
// for the grid.
int layer(CPR_WIN *w, LayerVerb verb, const char *text, const char *argument) {
    return CommandHooks().layerVerb(w, verb, text, argument);
}

// Orders 35 to 40: canvas and dialog-kind windows only.
int canvas_tail(CPR_WIN *w, const char *c) {
    if (w->kind != WINDOW_CANVAS && w->kind != WINDOW_DIALOG) return 0;
    // Tested before the general "set " below, which would match these texts too.
    if (std::strcmp(c, "set undo on") == 0 || std::strcmp(c, "set undo off") == 0)
        return layer(w, LayerVerb::SetUndo, c, c + 9);
    // A "set " may also begin a later line of a text with several lines. If the hook answers 0,
    // the text goes on to the tests below.
    if ((starts(c, "set ") || std::strstr(c, "\nset ")) && layer(w, LayerVerb::SetBlocks, c, c))
        return 1;
    // No keyword marks this verb, so the hook sees every text that gets this far and decides for
    // itself.
    if (layer(w, LayerVerb::LineStyleName, c, c)) return 1;
    if (starts(c, "set grid")) {
        int grid = layer(w, LayerVerb::SetGrid, c, c + 8);
        // A negative answer means not taken; no later test matches such a text, so the result is
        // then 0.
        if (grid >= 0) return grid;
    }
    if (starts(c, "line_distance ")) return layer(w, LayerVerb::LineDistance, c, c + 14);
    if (starts(c, "bgc ") || starts(c, "fgc ") || starts(c, "txc "))
        return layer(w, LayerVerb::StyleColor, c, c + 4);
    if (starts(c, "effect ")) return EffectCommand(w, c + 7);
    if (starts(c, "ungroup")) return layer(w, LayerVerb::Ungroup, c, c + 7);
    if (starts(c, "group")) return layer(w, LayerVerb::Group, c, c + 5);
    // "select invert" and "select all" never arrive here, as RunVerbTable takes them earlier.
    if (starts(c, "select ")) return layer(w, LayerVerb::SelectWord, c, c + 7);
    return 0;
}

} // namespace

// The whole text has to be one number: strtol allows leading white space and a sign, and after the
// digits only spaces may follow. "12 " gives 12, "12px" fails. On failure out keeps its value.
bool ReadDecimal(const char *text, int &out) {
    if (!text) return false;
    // strtol sets errno on overflow but does not clear it, so an older error would otherwise look
    // like one.
    errno = 0;
    char *end = nullptr;
    long value = std::strtol(text, &end, 10);
    // No digits leave end at text. The int limits matter where long is wider than int.
    if (end == text || errno || value < INT_MIN || value > INT_MAX) return false;
    while (*end == ' ')
        ++end;
    if (*end) return false;
    out = int(value);
    return true;
}

int RunVerbTable(CPR_WIN *w, const char *c) {
    // An exact match, so that "update style" passes on to its own test further down.
    if (std::strcmp(c, "update") == 0) return update_target(w, false);
    if (std::strcmp(c, "refresh now") == 0) {
        if (QWidget *target = verb_target(*w)) target->update();
        return update_target(w, true);
    }
    if (starts(c, "menubar ")) return menubar_verb(w, c + 8);
    if (starts(c, "border ")) return border_verb(w, c + 7);
    if (starts(c, "SHIFT ")) return shift_verb(c + 6);
    if (starts(c, "scrollbars ")) return scrollbars_verb(w, c + 11);
    if (starts(c, "label ")) return label_verb(w, c + 6);
    if (starts(c, "focus")) return focus_verb(w);
    if (starts(c, "reorder")) return reorder_verb(w, c);
    if (starts(c, "panel ")) return panel_verb(w, c + 6);
    if (starts(c, "page size ")) return PageSizeCommand(w, c + 10);
    if (starts(c, "page orientation ")) return PageOrientationCommand(w, c + 17);
    if (starts(c, "select invert")) return layer(w, LayerVerb::SelectInvert, c, c + 13);
    if (starts(c, "select all")) return layer(w, LayerVerb::SelectAll, c, c + 10);
    if (starts(c, "lock ")) return layer(w, LayerVerb::Lock, c, c + 5);
    if (starts(c, "unlock ")) return layer(w, LayerVerb::Unlock, c, c + 7);
    if (std::strcmp(c, "show all") == 0) return layer(w, LayerVerb::ShowAll, c, c + 8);
    if (starts(c, "canvas_hide ")) return layer(w, LayerVerb::CanvasHide, c, c + 12);
    if (starts(c, "canvas_show ")) return layer(w, LayerVerb::CanvasShow, c, c + 12);
    if (starts(c, "antialias ")) return layer(w, LayerVerb::Antialias, c, c + 10);
    if (starts(c, "align ")) return layer(w, LayerVerb::Align, c, c + 6);
    // The answer word is part of the test, so "editing" with another word is not taken here and
    // goes on down the table.
    if (starts(c, "editing yes") || starts(c, "editing no")) return editing_verb(w, c + 8);
    if (starts(c, "modified yes") || starts(c, "modified no"))
        return w->SetModified(starts(c + 9, "yes"));
    if (starts(c, "tabstops ")) return tabstops_verb(w, c + 9);
    if (starts(c, "tooltip")) return tooltip_verb(w, c);
    if (starts(c, "page fgc")) return layer(w, LayerVerb::PageFgc, c, c + 8);
    if (starts(c, "page bgc")) return layer(w, LayerVerb::PageBgc, c, c + 8);
    if (starts(c, "page background")) return layer(w, LayerVerb::PageBackground, c, c + 15);
    if (starts(c, "page gradient")) return layer(w, LayerVerb::PageGradient, c, c + 13);
    if (starts(c, "page tile")) return layer(w, LayerVerb::PageTile, c, c + 9);
    if (starts(c, "styleclass ")) return layer(w, LayerVerb::StyleClass, c, c + 11);
    if (std::strcmp(c, "update style") == 0) return layer(w, LayerVerb::UpdateStyle, c, c + 12);
    if (starts(c, "exterior ")) return ExteriorCommand(w, c + 9);
    if (starts(c, "wait ")) return wait_verb(w, c + 5);
    return canvas_tail(w, c);
}
