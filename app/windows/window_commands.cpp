// The dispatcher of the window command language: control words, the stop while a text object
// is edited in place, the child-window verbs, the schedules, then the verb table in its order.
#include "app/windows/window_commands.h"

#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "app/windows/window_verbs.h"
#include "platform/base/hook_defaults.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

int ShiftStateInverted = 0;

const WindowControlWord WindowControlWordTable[] = {
    {"mode tree", 0x40},
    {"mode network", 0x80},
    {"mode formatted", 0x4},
    {"subtype edit", 0x200000},
    {"subtype output", 0x400000},
    {"declutter on", 0x100},
    {"declutter off", 0x200},
    {"redraw", 0x400},
    {"refresh", 0x400},
    {"erase", 0x1000},
    {"show", 0x10000},
    {"hide", 0x20000},
    {"close", 0x2000},
    {"iconify", 0x4000},
    {"raise", 0x40000},
    {"lower", 0x80000},
    {"quit", 0x800},
    {"exit", 0x8000},
    {"next", 0x8},
    {"prev", 0x10},
    {"maximize", 0x100000},
    {"minimize", 0x4000},
    {"restore", 0x800000},
};
const int WindowControlWordCount = int(std::size(WindowControlWordTable));

namespace {

enum : std::uint32_t {
    CW_FORMATTED = 0x4,
    CW_NEXT = 0x8,
    CW_PREV = 0x10,
    CW_TREE = 0x40,
    CW_NETWORK = 0x80,
    CW_DECLUTTER_ON = 0x100,
    CW_DECLUTTER_OFF = 0x200,
    CW_REDRAW = 0x400,
    CW_QUIT = 0x800,
    CW_ERASE = 0x1000,
    CW_CLOSE = 0x2000,
    CW_MINIMIZE = 0x4000,
    CW_EXIT = 0x8000,
    CW_SHOW = 0x10000,
    CW_HIDE = 0x20000,
    CW_RAISE = 0x40000,
    CW_LOWER = 0x80000,
    CW_MAXIMIZE = 0x100000,
    CW_SUBTYPE_EDIT = 0x200000,
    CW_SUBTYPE_OUTPUT = 0x400000,
    CW_RESTORE = 0x800000,
};
constexpr std::uint32_t STYLE_DECLUTTERED = 0x10;

// A line without wildcard characters matches a word only when it is that word.
std::uint32_t control_bits_of_line(std::string_view line) {
    if (line.find_first_of("*?%") == std::string_view::npos) {
        for (const WindowControlWord &row : WindowControlWordTable)
            if (line == row.word) return row.bit;
        return 0;
    }
    std::string pattern(line);
    for (const WindowControlWord &row : WindowControlWordTable)
        if (match_wildcard(pattern.c_str(), row.word) == 0) return row.bit;
    return 0;
}

QWidget *redraw_target(const CPR_WIN &w) {
    return w.frame ? w.frame : w.dialog;
}

// Exactly one action: the first of the precedence list whose bit is set.
void run_control_action(CPR_WIN *w, std::uint32_t bits) {
    if (bits & (CW_TREE | CW_NETWORK | CW_FORMATTED)) {
        w->mode = (bits & CW_TREE) ? 1 : (bits & CW_NETWORK) ? 2 : 3;
    } else if (bits & (CW_SUBTYPE_EDIT | CW_SUBTYPE_OUTPUT)) {
    } else if (bits & CW_DECLUTTER_ON) {
        w->windowFlags |= STYLE_DECLUTTERED;
        if (w->clutterLevel < 1) w->clutterLevel = 1;
    } else if (bits & CW_DECLUTTER_OFF) {
        w->windowFlags &= ~STYLE_DECLUTTERED;
        w->clutterLevel = 0;
    } else if (bits & CW_ERASE) {
        CommandHooks().layerVerb(w, LayerVerb::Erase, "erase", "");
    } else if (bits & CW_REDRAW) {
        if (QWidget *target = redraw_target(*w)) target->update();
    } else if (bits & CW_CLOSE) {
        CloseWindowRecord(w);
    } else if (bits & CW_SHOW) {
        w->Show();
    } else if (bits & CW_HIDE) {
        OnWindowHide(w);
        w->Hide();
    } else if (bits & CW_MINIMIZE) {
        w->Minimize();
    } else if (bits & CW_MAXIMIZE) {
        if (w->frame) w->frame->showMaximized();
    } else if (bits & CW_RESTORE) {
        w->Restore();
    } else if (bits & CW_RAISE) {
        w->Raise();
    } else if (bits & CW_LOWER) {
        w->Lower();
    } else if (bits & (CW_EXIT | CW_QUIT)) {
        if (w->closed) return;
        if (w->kind == WINDOW_DIALOG) {
            if (w->dialog) w->dialog->setFocus();
        } else if (w->frame) {
            CommandHooks().layerVerb(w, LayerVerb::EndTextEditing, "", "");
            w->frame->setFocus();
        }
    }
}

MdiFrame *main_frame_of(CPR_WIN *w) {
    if (w->frameRelation == FRAME_RELATION_OWN_FRAME) return dynamic_cast<MdiFrame *>(w->frame);
    if (w->frameRelation != FRAME_RELATION_IN_PARENT) return nullptr;
    return w->frame ? dynamic_cast<MdiFrame *>(w->frame->window()) : nullptr;
}

// "tile children" and the others: -1 when the text is none of them or the window has no main
// frame, else the result.
int arrange_child_windows(CPR_WIN *w, const char *text) {
    if (w->frameRelation != FRAME_RELATION_OWN_FRAME &&
        w->frameRelation != FRAME_RELATION_IN_PARENT)
        return -1;
    enum { TILE, CASCADE, ARRANGE, CLOSE, NONE } what = NONE;
    if (std::strcmp(text, "tile children") == 0) what = TILE;
    if (std::strcmp(text, "cascade children") == 0) what = CASCADE;
    if (std::strcmp(text, "arrange children") == 0) what = ARRANGE;
    if (std::strcmp(text, "close children") == 0) what = CLOSE;
    if (what == NONE) return -1;
    MdiFrame *main = main_frame_of(w);
    QMdiArea *area = main ? main->client() : nullptr;
    if (!area) return what == CLOSE ? 0 : 1;
    switch (what) {
    case TILE:
        area->tileSubWindows();
        break;
    case CASCADE:
        area->cascadeSubWindows();
        break;
    case ARRANGE:
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->isMinimized()) sub->showMinimized();
        break;
    default:
        area->hide();
        for (QMdiSubWindow *sub : area->subWindowList())
            QMetaObject::invokeMethod(sub, "close", Qt::QueuedConnection);
        area->show();
        break;
    }
    return 1;
}

bool is_text_edited_in_place(const CPR_WIN &w) {
    return w.gpkList && w.gpkList->edit_object;
}

} // namespace

std::uint32_t WindowControlBits(const char *text) {
    std::uint32_t bits = 0;
    std::string_view rest(text);
    for (;;) {
        std::size_t end = rest.find('\n');
        bits |= control_bits_of_line(rest.substr(0, end));
        if (end == std::string_view::npos) return bits;
        rest.remove_prefix(end + 1);
    }
}

int OnWindowHide(CPR_WIN *) {
    return 1;
}

int KelCommandParser(CPR_WIN *window, const char *command) {
    if (!window || !command || !*command) return 0;
    if (std::uint32_t bits = WindowControlBits(command)) {
        run_control_action(window, bits);
        return 1;
    }
    if (window->closed || is_text_edited_in_place(*window)) return 0;
    int arranged = arrange_child_windows(window, command);
    if (arranged >= 0) return arranged;
    WindowCommandHooks &hooks = CommandHooks();
    if (std::strncmp(command, "image_schedule", 14) == 0 &&
        hooks.layerVerb(window, LayerVerb::ImageSchedule, command, command + 14))
        return 1;
    if (std::strncmp(command, "avi_schedule", 12) == 0 &&
        hooks.layerVerb(window, LayerVerb::AviSchedule, command, command + 12))
        return 1;
    if (hooks.extraCommand(window, command)) return 1;
    return RunVerbTable(window, command);
}

namespace {
int decline_extra_command(CPR_WIN *, const char *) {
    return 0;
}
} // namespace

WindowCommandHooks &CommandHooks() {
    static WindowCommandHooks hooks = Completed(WindowCommandHooks{}, CompleteWindowCommandHooks);
    return hooks;
}

void CompleteWindowCommandHooks(WindowCommandHooks &h) {
    FillMissingHook<"WindowCommandHooks.layerVerb">(h.layerVerb);
    if (!h.extraCommand) h.extraCommand = decline_extra_command;
}
