/*
 * Interprets the "set" command lines that choose a canvas tool, act on the selection, or control
 * fields and the grid. ApplySetCommands splits a text into lines, finds the tool row by prefix and
 * passes its code and the rest of the line to ApplyToolCommand. That either acts at once, as for
 * cut or undo, or makes the tool current in the window. SetGridCommand is a separate entry for
 * "set grid" lines. Tool, mode and grid state live in the window, and the chosen field type lives
 * in its object list.
 */
#include "canvas/set_commands.h"

#include "app/canvas_view.h"
#include "app/merownd_doc.h"
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_verbs.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/field_design_editing.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/undo_records.h"
#include "platform/gui/scroll_view.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

// Each row holds name, code and the number of characters compared. The first match wins, so a
// longer name must stand before its own beginning: "box fill" before "box", "line width " before
// "line". The blank at the end of "line width " is counted, so the argument begins at the number.
// Of two spellings with one code, CanvasToolName answers the upper one.
const CanvasToolRow CanvasTool[] = {
    {"none", 99, 4},         {"select", 17, 6},       {"arc fill", 7, 8},
    {"arc_fill", 7, 8},      {"arc", 6, 3},           {"delete", 30, 6},
    {"bitmap", 14, 6},       {"box fill", 3, 8},      {"box_fill", 3, 8},
    {"box", 2, 3},           {"circle fill", 5, 11},  {"circle_fill", 5, 11},
    {"circle", 4, 6},        {"copy", 32, 4},         {"function", 42, 8},
    {"image", 13, 5},        {"line width ", 47, 11}, {"line style ", 48, 11},
    {"line", 1, 4},          {"link create", 39, 11}, {"link delete", 40, 11},
    {"resize", 33, 6},       {"move", 31, 4},         {"paint on", 52, 8},
    {"paint off", 53, 9},    {"paint", 45, 5},        {"polygon fill", 9, 12},
    {"polygon_fill", 9, 12}, {"polygon", 8, 7},       {"curve fill", 11, 10},
    {"curve_fill", 11, 10},  {"curve", 10, 5},        {"text", 12, 4},
    {"tile", 20, 4},         {"microscope", 46, 10},  {"field", 16, 5},
    {"input", 43, 5},        {"area", 35, 4},         {"cut", 36, 3},
    {"bcopy", 37, 5},        {"paste", 38, 5},        {"undo", 49, 4},
    {"raise", 50, 5},        {"lower", 51, 5},        {"unselect", 54, 8},
    {"arrange", 55, 7},      {"zoom", 56, 4},         {"rotate", 34, 6},
};
const int CanvasToolCount = int(std::size(CanvasTool));

namespace {

// These repeat codes from the CanvasTool table and have to change together with it.
enum : int {
    TOOL_CODE_DELETE = 30,
    TOOL_CODE_MOVE = 31,
    TOOL_CODE_COPY = 32,
    TOOL_CODE_RESIZE = 33,
    TOOL_CODE_ROTATE = 34,
    TOOL_CODE_CUT = 36,
    TOOL_CODE_BCOPY = 37,
    TOOL_CODE_PASTE = 38,
    TOOL_CODE_FIELD = 16,
    TOOL_CODE_SELECT = 17,
    TOOL_CODE_LINE_WIDTH = 47,
    TOOL_CODE_LINE_STYLE = 48,
    TOOL_CODE_UNDO = 49,
    TOOL_CODE_RAISE = 50,
    TOOL_CODE_LOWER = 51,
    TOOL_CODE_PAINT_ON = 52,
    TOOL_CODE_PAINT_OFF = 53,
    TOOL_CODE_UNSELECT = 54,
    TOOL_CODE_ARRANGE = 55,
};
constexpr std::size_t SET_LINE_LIMIT = 511;

// Commands that share the code column with the field types in field_words, so their values must
// differ from every FIELD_ type listed there.
enum : int {
    FIELD_WORD_OFF = 0x20000,
    FIELD_WORD_ON = 0x10000,
    FIELD_WORD_LOCK = 0x40000,
    FIELD_WORD_UNLOCK = 0x100000
};

struct FieldWord {
    const char *word;
    int code;
};
constexpr FieldWord field_words[] = {
    {"none", FIELD_NONE},           {"button", FIELD_BUTTON},       {"box", FIELD_BOX},
    {"check_box", FIELD_CHECK_BOX}, {"label", FIELD_LABEL},         {"text", FIELD_TEXT},
    {"image", FIELD_IMAGE},         {"bitmap", FIELD_BITMAP},       {"slider", FIELD_SLIDER},
    {"menu", FIELD_MENU},           {"separator", FIELD_SEPARATOR}, {"numeric", FIELD_NUMERIC},
    {"hot_area", FIELD_HOT_AREA},   {"video", FIELD_VIDEO},         {"movie", FIELD_MOVIE},
    {"list", FIELD_LIST},           {"chart", FIELD_CHART},         {"calc", FIELD_CALC},
    {"off", FIELD_WORD_OFF},        {"on", FIELD_WORD_ON},          {"lock", FIELD_WORD_LOCK},
    {"unlock", FIELD_WORD_UNLOCK},  {"group_box", FIELD_GROUP_BOX}, {"combo_box", FIELD_COMBO_BOX},
    {"radio_box", FIELD_RADIO_BOX}, {"container", FIELD_CONTAINER}, {"tabs", FIELD_TABS},
    {"trackbar", FIELD_TRACKBAR},   {"tree", FIELD_TREE},           {"listview", FIELD_LISTVIEW},
};

// A whole word, so that "listview" is not taken for "list"; -1 when none.
int field_word_code(const char *text) {
    // The word ends at a blank, a carriage return or the end of the text. Lines are split at the
    // newline only, so a carriage return can still be there.
    std::size_t length = std::strcspn(text, " \r");
    for (const FieldWord &row : field_words)
        if (std::strlen(row.word) == length && std::strncmp(row.word, text, length) == 0)
            return row.code;
    return -1;
}

// -1 when the argument names no field word, else the result.
int field_tool(CPR_WIN *w, const char *argument) {
    if (!*argument) return -1;
    // Skips the blank after "field": the argument " button" is looked up as "button".
    int code = field_word_code(argument + 1);
    switch (code) {
    case -1:
        return -1;
    case FIELD_WORD_LOCK:
    case FIELD_WORD_UNLOCK:
        // True for lock and false for unlock; the current tool stays as it is.
        w->fieldLock = code == FIELD_WORD_LOCK;
        return 1;
    case FIELD_WORD_ON:
        // A window that is in design mode without design editing only changes its views.
        if (!LeaveFieldDesignEditing(w)) w->EnterInputMode();
        // Set directly and not through make_tool_current, so chosenTool and the selection are left
        // alone.
        w->tool = TOOL_CODE_FIELD;
        w->editState[0] = 0;
        return 1;
    case FIELD_WORD_OFF:
        // Already in design mode, so nothing changes and the answer is 0.
        if (w->mode == MODE_DESIGN) return 0;
        if (!EnterFieldDesignEditing(w)) w->EnterDesignMode();
        w->tool = TOOL_CODE_FIELD;
        w->editState[0] = 0;
        return 1;
    default:
        // A field type is only remembered for the next field, together with the design flag; the
        // current tool does not change here.
        w->gpkList->field_tool = std::uint32_t(code) | FIELD_DESIGN_STATE;
        ClearSelection(w);
        return 1;
    }
}

int make_tool_current(CPR_WIN *w, int code) {
    // Set before the test for the same tool, so that repeating the command still sets the paint
    // mode.
    if (code == TOOL_CODE_PAINT_ON) w->paintMode = 1;
    if (code == TOOL_CODE_PAINT_OFF) w->paintMode = 0;
    // Choosing the current tool again keeps its editing state and selection, and answers 0.
    if (code == w->tool) return 0;
    w->chosenTool = w->tool = code;
    w->editState[0] = 0;
    // Only the select tool keeps what was selected.
    if (code != TOOL_CODE_SELECT) ClearSelection(w);
    if (code == TOOL_CODE_FIELD) w->gpkList->field_tool |= FIELD_DESIGN_STATE;
    return 1;
}

void invalidate_page_and_panel(CPR_WIN *w) {
    if (w->activeView) invalidate_view(w->activeView);
    if (w->panelView) invalidate_view(w->panelView);
}

void repaint_view(CPR_WIN *w) {
    // Input mode draws in its own view when there is one, otherwise in the page view.
    QWidget *view = w->mode == MODE_INPUT && w->inputView ? w->inputView : w->activeView;
    if (view) view->update();
}

// A changed step or colour of a shown grid shows at once.
void show_or_hide_grid(CPR_WIN *w) {
    if (w->gridVisible) repaint_view(w);
}

// "x 5" sets the horizontal step, "y 5" the vertical one and "5" both. A null pointer marks the
// axis to leave alone. An unreadable number changes nothing and answers 0.
int grid_size(CPR_WIN *w, const char *rest) {
    int *x = &w->gridStepX, *y = &w->gridStepY;
    if (std::strncmp(rest, "x ", 2) == 0) {
        y = nullptr;
        rest += 2;
    } else if (std::strncmp(rest, "y ", 2) == 0) {
        x = nullptr;
        rest += 2;
    }
    int step = 0;
    if (!ReadDecimal(rest, step)) return 0;
    if (x) *x = step;
    if (y) *y = step;
    show_or_hide_grid(w);
    return 1;
}

} // namespace

// Compares only as many characters as the row gives, so what follows the name is left for the
// caller as the argument.
const CanvasToolRow *FindCanvasToolByPrefix(const char *text) {
    for (const CanvasToolRow &row : CanvasTool)
        if (std::strncmp(row.name, text, std::size_t(row.length)) == 0) return &row;
    return nullptr;
}

const char *CanvasToolName(int code) {
    for (const CanvasToolRow &row : CanvasTool)
        if (row.code == code) return row.name;
    return nullptr;
}

int ApplySetCommands(CPR_WIN *window, const char *text) {
    int last = 0;
    while (text && *text) {
        const char *end = std::strchr(text, '\n');
        std::size_t length = end ? std::size_t(end - text) : std::strlen(text);
        // Characters beyond the limit are dropped, and the next line still starts after the
        // newline.
        std::string line(text, std::min(length, SET_LINE_LIMIT));
        text = end ? end + 1 : nullptr;
        // Lines without "set " are passed over and do not affect the result.
        if (line.compare(0, 4, "set ") != 0) continue;
        const char *rest = line.c_str() + 4;
        // A digit from 1 to 3 and the character after it are skipped, so "set 2 line" is read as
        // "line".
        if (*rest >= '1' && *rest <= '3' && rest[1]) rest += 2;
        const CanvasToolRow *tool = FindCanvasToolByPrefix(rest);
        // Only the last "set" line decides the result: a valid line followed by an unknown tool
        // gives 0, though the valid one has been carried out.
        last = tool ? ApplyToolCommand(window, tool->code, rest + tool->length) : 0;
    }
    return last ? 1 : 0;
}

int ApplyToolCommand(CPR_WIN *w, int code, const char *argument) {
    // The list must exist before any branch runs, since the field and selection code uses it
    // without a test.
    if (!w->gpkList) InitGpkList(w);
    GpkList *list = w->gpkList;
    int number = 0;
    switch (code) {
    case TOOL_CODE_FIELD: {
        int result = field_tool(w, argument);
        // A negative result means that no field word followed, and the field tool itself is then
        // chosen.
        if (result >= 0) return result;
        return make_tool_current(w, code);
    }
    case TOOL_CODE_MOVE:
    case TOOL_CODE_COPY:
    case TOOL_CODE_RESIZE:
    case TOOL_CODE_ROTATE:
        // Accepted without effect here: the current tool stays, unlike with the codes that reach
        // the default branch.
        return 1;
    case TOOL_CODE_UNSELECT:
        ClearSelection(w);
        return 1;
    case TOOL_CODE_ARRANGE:
        // Without a selection there is nothing to fit, yet the command still counts as done.
        if (list->selection) FitPageToObjects(w, SelectedItemRect(w, list->selection));
        return 1;
    case TOOL_CODE_UNDO:
        ReplayUndo(w);
        return 1;
    case TOOL_CODE_RAISE:
    case TOOL_CODE_LOWER:
        // Raise and lower answer 0 without a selection, unlike cut, copy and delete, which answer
        // 1 regardless.
        if (!list->selection) return 0;
        if (code == TOOL_CODE_RAISE)
            RaiseSelection(w);
        else
            LowerSelection(w);
        return 1;
    case TOOL_CODE_PASTE:
        PasteSelection(w);
        return 1;
    case TOOL_CODE_CUT:
        CutSelection(w);
        return 1;
    case TOOL_CODE_BCOPY:
        CopySelection(w);
        return 1;
    case TOOL_CODE_DELETE:
        DeleteSelection(w);
        return 1;
    case TOOL_CODE_LINE_WIDTH:
        if (!ReadDecimal(argument, number)) return 0;
        SetCurrentStyleAll(w, G_LINE_WIDTH, nullptr, number, nullptr);
        return 1;
    case TOOL_CODE_LINE_STYLE:
        number = LineStyleFromName(w, argument);
        // A negative number means that the name is no line style, and the current style is kept.
        if (number < 0) return 0;
        SetCurrentStyleAll(w, G_LINE_TYPE, nullptr, number, nullptr);
        return 1;
    default:
        return make_tool_current(w, code);
    }
}

// In input mode only the flag is set; scroll steps and repainting are left out. A second call
// while the grid shows does nothing.
void ShowGrid(CPR_WIN *window) {
    if (window->gridVisible) return;
    window->gridVisible = 1;
    if (window->mode == MODE_INPUT) return;
    if (auto *page = dynamic_cast<CMeroCanvasView *>(window->activeView)) {
        // Scrolling moves by whole grid steps.
        const QSize step(std::max(1, window->gridStepX), std::max(1, window->gridStepY));
        const QSize extent = page->Document() ? page->Document()->GetExtent() : page->totalSize();
        // A page scroll covers ten grid steps, a line scroll one: with steps of 8 by 8 that is 80
        // and 8.
        page->setScrollSizes(extent, step * 10, step);
    }
    invalidate_page_and_panel(window);
}

void HideGrid(CPR_WIN *window) {
    if (!window->gridVisible) return;
    window->gridVisible = 0;
    if (window->mode != MODE_INPUT) invalidate_page_and_panel(window);
}

// Answers -1 when the text is not a grid command or the window cannot take one, 0 for an unknown
// word or bad size, and 1 when done. "set grid" alone opens the grid.
int SetGridCommand(CPR_WIN *w, const char *text) {
    if (!w || w->closed || w->kind != WINDOW_CANVAS || std::strncmp(text, "set grid", 8) != 0)
        return -1;
    // Steps over the separator only if there is one, so that the word never starts behind the
    // closing zero.
    const char *word = text[8] ? text + 9 : text + 8;
    if (!*word || std::strncmp(word, "open", 4) == 0) {
        ShowGrid(w);
    } else if (std::strncmp(word, "close", 5) == 0) {
        HideGrid(w);
    } else if (std::strncmp(word, "on", 2) == 0) {
        // on and off change gridOn alone; whether the grid is drawn is gridVisible, which open and
        // close change.
        w->gridOn = 1;
    } else if (std::strncmp(word, "off", 3) == 0) {
        w->gridOn = 0;
    } else if (std::strncmp(word, "size ", 5) == 0) {
        return grid_size(w, word + 5);
    } else if (std::strncmp(word, "fgc ", 4) == 0) {
        w->gridColor = ColorFromText(word + 4);
        // Repaints only when the grid is visible; otherwise the colour waits for the next open.
        show_or_hide_grid(w);
    } else {
        return 0;
    }
    return 1;
}
