/*
 * Runs text editing on the canvas, the making of field objects and the gathering of points for
 * polylines and curves. BeginTextEditing opens a plain editor, or an HTML element's own view, and
 * notes object and rectangle in the window's GpkList; EndTextEditing turns the result into a new
 * or changed object and clears that state. The point functions keep one list per window until
 * FinishPointCollection or CancelPointCollection drops it. A new object is recognised by a change
 * of the list's last entry.
 */
#include "canvas/editing/in_place_text.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/text_element.h"
#include "canvas/text_messages.h"
#include "canvas/undo_records.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/fonts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr int INPLACE_EDIT_MARGIN = 8, INPLACE_DOUBLE_BYTE_CHARACTERS = 8;
constexpr int INPLACE_EDIT_TEXT_LIMIT = 64000;

// Ties a field type code to the prefix of new definition names and to the word stored in the
// definition's "type" slot.
struct edit_FieldTypeWords {
    int type;
    const char *prefix;
    const char *name;
};

constexpr edit_FieldTypeWords INPLACE_FIELD_TYPE_WORDS[] = {
    {FIELD_BUTTON, "BTN", "button"},
    {FIELD_TEXT, "TXT", "text"},
    {FIELD_IMAGE, "IMG", "image"},
    {FIELD_BITMAP, "BMP", "bitmap"},
    {FIELD_SLIDER, "SLD", "slider"},
    {FIELD_CHECK_BOX, "CHK", "check_box"},
    {FIELD_BOX, "BOX", "box"},
    {FIELD_LABEL, "LAB", "label"},
    {FIELD_MENU, "MEN", "menu"},
    {FIELD_LIST, "LST", "list"},
    {FIELD_SEPARATOR, "SEP", "separator"},
    {FIELD_NUMERIC, "NUM", "numeric"},
    {FIELD_HOT_AREA, "HOT", "hot_area"},
    {FIELD_VIDEO, "VID", "video"},
    {FIELD_MOVIE, "MOV", "movie"},
    {FIELD_CHART, "CHT", "chart"},
    {FIELD_CALC, "CAL", "calc"},
    {FIELD_GROUP_BOX, "GRP", "group_box"},
    {FIELD_COMBO_BOX, "CBX", "combo_box"},
    {FIELD_RADIO_BOX, "RIO", "radio_box"},
    {FIELD_CONTAINER, "CON", "container"},
    {FIELD_TRACKBAR, "TRA", "trackbar"},
    {FIELD_TREE, "TRE", "tree"},
    {FIELD_LISTVIEW, "LVW", "listview"},
};

const edit_FieldTypeWords *edit_words_of(int type) {
    for (const edit_FieldTypeWords &w : INPLACE_FIELD_TYPE_WORDS)
        if (w.type == type) return &w;
    return nullptr;
}

bool edit_double_byte_interface() {
    const CodePage page = ansi_code_page();
    return page == CP_JAPANESE || page == CP_KOREAN || page == CP_CHINESE_SIMPLIFIED;
}

// The tool event with the text tool current for its duration.
void edit_tell_as_text_tool(CPR_WIN *w) {
    const int saved = w->tool;
    w->tool = CANVAS_TOOL_TEXT;
    SendToolEvent(w, nullptr);
    // Handling the event may choose another tool; that choice is kept and the old tool is not
    // restored.
    if (w->tool == CANVAS_TOOL_TEXT) w->tool = saved;
}

// An HTML text object edits in its element's own view.
bool edit_is_html(const GpkObject *o) {
    return o && o->text && o->text_kind == TEXT_KIND_HTML;
}

// edit_control holds a QWidget for HTML but an editor handle from the hooks for plain text. Only
// edit_object tells which, so it has to be right before the pointer is cast.
bool edit_html_open(const GpkList *list) {
    return list->edit_control && edit_is_html(list->edit_object);
}

QPlainTextEdit *edit_plain_editor(const GpkList *list) {
    if (!list->edit_control || edit_html_open(list)) return nullptr;
    return qobject_cast<QPlainTextEdit *>(EditingHooks().textEditorWidget(list->edit_control));
}

// Enter ends the editing; the editor goes once its key event is over.
class edit_EnterEndsEditing : public QObject {
public:
    // The parent is the editor being filtered, so the filter is deleted along with it.
    explicit edit_EnterEndsEditing(CPR_WIN *window, QObject *parent)
        : QObject(parent), window_(window) {}
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter with a modifier such as Shift is left to the editor, which can then break the
        // line.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() != Qt::NoModifier)
            return false;
        EndTextEditing(window_);
        return true;
    }

private:
    CPR_WIN *window_;
};

std::string edit_typed_text(QPlainTextEdit *edit) {
    std::string text = qstring_to_ansi(edit->toPlainText());
    const char *in = convert_input_text(text.c_str());
    text = in ? in : "";
    // Just one closing line end is dropped: abc followed by two newlines keeps the first.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The font each window's open editor types in.
std::map<const CPR_WIN *, const Font *> &edit_fonts() {
    // Holds borrowed pointers: a font given to BeginTextEditing has to live until EndTextEditing
    // removes the entry.
    static std::map<const CPR_WIN *, const Font *> fonts;
    return fonts;
}

void edit_make_typed_object(CPR_WIN *w, GpkList *list, const std::string &text) {
    // The editor's rectangle is in device units; the object is made in logical ones.
    const int x1 = w->UnscaleX(list->edit_left), y1 = w->UnscaleY(list->edit_top);
    const int x2 = w->UnscaleX(list->edit_right), y2 = w->UnscaleY(list->edit_bottom);
    GpkObject *before = list->last;
    NewTextObject(w, 0, text.c_str(), x1, y1, x2, y2, nullptr);
    GpkObject *made = list->last;
    if (!made || made == before) return;
    // Without a style font the text keeps the one it was typed in.
    auto typed_in = edit_fonts().find(w);
    if (!made->font && typed_in != edit_fonts().end())
        if (const char *spec = FontSpecOfHandle(typed_in->second))
            SetObjectFontFromSpec(w, made, spec);
    WriteTextObjectSlots(made, w);
    UpdatePageRect(w);
    InvalidateObject(w, made);
    // EndTextEditing sends its tool event after this, so the new object can be found here while it
    // is handled.
    list->edit_object = made;
}

void edit_retext_object(CPR_WIN *w, GpkObject *o, const std::string &text) {
    o->hidden = 0;
    HandleTextMessage(w, o, ("text " + text).c_str(), 1);
    if (is_definition(o->definition) && !is_no_value(slot_value(o->definition, "name1001")) &&
        o->dev_h < o->h)
        o->dev_h = w->ScaleY(o->h);
    // The far corner is inclusive: x 50 with a dev_w that unscales to 100 gives 149.
    ResizeCanvasObject(w, o, 1, o->x + w->UnscaleX(o->dev_w) - 1, o->y + w->UnscaleY(o->dev_h) - 1);
    UpdatePageRect(w);
}

// The window's edit procedure hears that the element would not enter edit mode.
void edit_report_html_refusal(CPR_WIN *w, int answer) {
    if (!w->editProc) return;
    Symbol *procedure = find_variable(w->editProc);
    if (value_type(procedure) != KIND_FUNCTION) return;
    Symbol *object = w->scriptObject ? w->scriptObject : MUSYM;
    // The 6 counts the object and the five values after it, so the two change together.
    Symbol *result = CallScriptProcedure(6, procedure, object, make_int(answer), make_int(0),
                                         make_int(0), make_char("error"), make_char("html"));
    if (result != nil_symbol()) free_value(result);
}

void edit_clear_state(GpkList *list) {
    list->edit_object = nullptr;
    list->edit_left = list->edit_top = list->edit_right = list->edit_bottom = 0;
    list->edit_kind = 0;
}

// False, with the state cleared, when the element refused.
bool edit_open_html(CPR_WIN *w, GpkList *list, GpkObject *o) {
    // A negative answer is a refusal; an element that agrees but has no view is reported as
    // HTML_EDIT_NO_VIEW.
    const int answer = o->text->SetEditMode(1);
    QWidget *view = answer < 0 ? nullptr : o->text->EditView();
    if (!view) {
        // Cleared before the report, so that state set up by the script procedure is not wiped
        // afterwards.
        edit_clear_state(list);
        edit_report_html_refusal(w, answer < 0 ? answer : HTML_EDIT_NO_VIEW);
        return false;
    }
    list->edit_control = view;
    view->setFocus();
    return true;
}

// The edited HTML becomes the definition's "name" in design mode.
void edit_close_html(CPR_WIN *w, GpkObject *o) {
    o->text->SetEditMode(0);
    MarkCanvasChanged(w);
    if (w->mode == MODE_DESIGN && is_definition(o->definition)) {
        // The old value goes first, so emptied HTML leaves the slot without it. HTML with a
        // newline is stored as TYPE_TEXT, otherwise as TYPE_CHAR.
        remove_first_value(o->definition, "name");
        const char *html = o->text->text;
        if (html && *html)
            def_slot(o->definition, "name",
                     make_constant(std::strchr(html, '\n') ? TYPE_TEXT : TYPE_CHAR, 0, 0, html),
                     YESSYM, MUSYM);
    }
    UpdatePageRect(w);
}

// An entry's presence, even with no points yet, marks a collection as under way; AddCollectedPoint
// starts one when it is missing.
std::map<const CPR_WIN *, std::vector<QPoint>> &edit_collections() {
    static std::map<const CPR_WIN *, std::vector<QPoint>> all;
    return all;
}

void edit_erase_collected_feedback(CPR_WIN *w) {
    // Works from the stored points, so it has to run before edit_end_collection erases them.
    const std::vector<QPoint> &p = CollectedPoints(w);
    for (std::size_t i = 1; i < p.size(); ++i)
        DrawToolFeedback(w, p[i - 1].x(), p[i - 1].y(), p[i].x(), p[i].y());
}

void edit_end_collection(CPR_WIN *w) {
    ReleaseWindowCapture(w);
    edit_collections().erase(w);
}

} // namespace

QWidget *InPlaceEditorWidget(const CPR_WIN *w) {
    const GpkList *list = w->gpkList;
    if (!list || !list->edit_control) return nullptr;
    if (edit_html_open(list)) return static_cast<QWidget *>(list->edit_control);
    return EditingHooks().textEditorWidget(list->edit_control);
}

// For an average width of 7 this gives 7 + 8 = 15, or 8 * 7 + 8 = 64 with a double-byte code page.
int LeastEditWidth(int average) {
    return edit_double_byte_interface()
               ? INPLACE_DOUBLE_BYTE_CHARACTERS * average + INPLACE_EDIT_MARGIN
               : average + INPLACE_EDIT_MARGIN;
}

void BeginTextEditing(CPR_WIN *w, const char *text, int left, int top, int right, int bottom,
                      int caller_word, GpkObject *object, const Font *font) {
    if (!w->gpkList) InitGpkList(w);
    GpkList *list = w->gpkList;
    // An open editor is finished first, because its end clears the very fields set below.
    if (list->edit_control) EndTextEditing(w);
    list->edit_object = object;
    list->edit_kind = caller_word;
    list->edit_left = std::min(left, right);
    list->edit_top = std::min(top, bottom);
    // Both edges count, so left 10 and right 10 make a width of 1; the corners may come in either
    // order.
    int width = std::abs(right - left) + 1, height = std::abs(bottom - top) + 1;
    list->edit_right = list->edit_left + width - 1;
    list->edit_bottom = list->edit_top + height - 1;
    // Without a font or a view the object and rectangle stay noted but no editor opens.
    if (!font || !w->view) return;
    if (edit_is_html(object)) {
        if (edit_open_html(w, list, object)) edit_tell_as_text_tool(w);
        return;
    }
    const TextMetric metrics = text_metrics(font->qfont);
    // With an average of 7, width 12 is under 15 and becomes 15, or 64 on a double-byte page,
    // while width 20 stays 20 on both.
    if (width < metrics.tmAveCharWidth + INPLACE_EDIT_MARGIN)
        width = LeastEditWidth(metrics.tmAveCharWidth);
    const int least_height = metrics.tmHeight + metrics.tmExternalLeading + INPLACE_EDIT_MARGIN;
    if (height < least_height) height = least_height;
    list->edit_right = list->edit_left + width - 1;
    list->edit_bottom = list->edit_top + height - 1;
    QRect control(list->edit_left, list->edit_top, width, height);
    // Padding is scaled by the zoom percentage, so 4 at 150 insets the control by 6 on each side.
    // The noted rectangle keeps its full size for the object made later.
    if (object && object->padding) {
        const int margin = object->padding * w->zoomX / 100;
        control.adjust(margin, margin, -margin, -margin);
    }
    void *editor = EditingHooks().createTextEditor(w, control, w->view);
    QPlainTextEdit *edit =
        editor ? qobject_cast<QPlainTextEdit *>(EditingHooks().textEditorWidget(editor)) : nullptr;
    if (!edit) return;
    list->edit_control = editor;
    edit_fonts()[w] = font;
    edit->setFont(font->qfont);
    const char *shown = text ? KelOUT(text) : nullptr;
    // The limit counts UTF-16 units after conversion, not bytes of the ANSI text.
    edit->setPlainText(shown ? ansi_to_qstring(shown).left(INPLACE_EDIT_TEXT_LIMIT) : QString());
    edit->installEventFilter(new edit_EnterEndsEditing(w, edit));
    edit->show();
    edit->setFocus();
    edit_tell_as_text_tool(w);
}

void EndTextEditing(CPR_WIN *w) {
    GpkList *list = w->gpkList;
    if (!list || !list->edit_control) return;
    list->selection = nullptr;
    // Both answers depend on edit_control and must be taken before it is cleared.
    QPlainTextEdit *edit = edit_plain_editor(list);
    const bool html = edit_html_open(list);
    // The editor is let go first: hiding it moves the focus, which would end the editing again.
    list->edit_control = nullptr;
    if (html) {
        edit_close_html(w, list->edit_object);
        // Leaving edit mode waits for the document; an edit opened meanwhile stays.
        if (list->edit_control) return;
    } else if (edit) {
        const std::string text = edit_typed_text(edit);
        edit->hide();
        edit->deleteLater();
        // Empty text makes no new object, but it does replace the text of an existing one.
        if (!list->edit_object && !text.empty())
            edit_make_typed_object(w, list, text);
        else if (list->edit_object)
            edit_retext_object(w, list->edit_object, text);
    }
    edit_fonts().erase(w);
    // The tool event goes out while edit_object still names the object, so clearing comes last.
    edit_tell_as_text_tool(w);
    edit_clear_state(list);
}

int FieldToolType(const CPR_WIN *w) {
    if (!w->gpkList) return 0;
    // The design flag is masked off first. Codes outside the accepted set count as no tool and
    // give 0.
    const int code = int(w->gpkList->field_tool & ~FIELD_DESIGN_STATE);
    return (code >= 1 && code <= 21) || code == 25 || code == 26 || code == 27 ? code : 0;
}

const char *FieldDefinitionPrefix(int type) {
    const edit_FieldTypeWords *w = edit_words_of(type);
    return w ? w->prefix : "FLD";
}

const char *FieldTypeName(int type) {
    const edit_FieldTypeWords *w = edit_words_of(type);
    return w ? w->name : "button";
}

Symbol *NewFieldDefinitionAt(int type, std::time_t when) {
    char name[32];
    // A taken name moves the clock on one second: BTN140509 is followed by BTN140510. A variable
    // that exists but is undefined counts as free.
    for (;; ++when) {
        std::tm parts{};
        localtime_r(&when, &parts);
        char clock[16];
        std::strftime(clock, sizeof clock, "%H%M%S", &parts);
        std::snprintf(name, sizeof name, "%s%s", FieldDefinitionPrefix(type), clock);
        Symbol *taken = find_variable(name);
        if (!taken || taken == nil_symbol() || taken->kind == KIND_UNDEFINED) break;
    }
    return set_variable(name, TYPE_CHAR, 0, 0, "");
}

Symbol *NewFieldDefinition(int type) {
    return NewFieldDefinitionAt(type, std::time(nullptr));
}

void NewFieldObjectFromTool(CPR_WIN *w, Symbol *definition, int x, int y, int width, int height) {
    const int type = FieldToolType(w);
    // The definition is filled in before NewFieldObject receives it. Without a field tool the type
    // is 0 and the word falls back to button.
    set_char_slot(definition, "type", FieldTypeName(type));
    set_char_slot(definition, "scale", "pixel");
    char slot[16];
    set_point_slot(definition, point_slot_name(1, slot), x, y);
    set_point_slot(definition, point_slot_name(2, slot), x + width, y + height);
    if (type == FIELD_LABEL) set_slot(definition, "transparent", YESSYM);
    if (!w->gpkList) InitGpkList(w);
    w->gpkList->field_tool |= FIELD_DESIGN_STATE;
    GpkObject *before = w->gpkList->last;
    NewFieldObject(w, definition, x, y, x + width, y + height, nullptr, 0);
    GpkObject *made = w->gpkList->last;
    if (!made || made == before) return;
    made->field_type = type;
    made->transparent = type == FIELD_CONTAINER ? 1 : 0;
    InvalidateObject(w, made);
}

void StartPointCollection(CPR_WIN *w) {
    // Points left from an unfinished collection are discarded.
    edit_collections()[w].clear();
    ClearSelection(w);
    CaptureWindowMouse(w);
}

int AddCollectedPoint(CPR_WIN *w, QPoint p) {
    if (!edit_collections().count(w)) StartPointCollection(w);
    std::vector<QPoint> &points = edit_collections()[w];
    points.push_back(p);
    return int(points.size());
}

const std::vector<QPoint> &CollectedPoints(const CPR_WIN *w) {
    // A shared empty list lets callers hold a reference when nothing is collected; a reference to
    // real points ends with the collection.
    static const std::vector<QPoint> none;
    auto at = edit_collections().find(w);
    return at == edit_collections().end() ? none : at->second;
}

void FinishPointCollection(CPR_WIN *w) {
    edit_erase_collected_feedback(w);
    // A copy, so the closing point of tool 11 can be added without touching the stored list.
    std::vector<QPoint> points = CollectedPoints(w);
    const int tool = w->tool;
    const bool curve = tool == 10 || tool == 11;
    if (curve && tool == 11 && !points.empty()) points.push_back(points.front());
    // A curve needs three points and the closing one counts: two clicks do for tool 11, three are
    // needed for tool 10. Other tools make do with one.
    const bool makes = !points.empty() && (!curve || points.size() > 2);
    GpkList *list = w->gpkList;
    GpkObject *before = list ? list->last : nullptr;
    if (makes && list) {
        const int n = int(points.size());
        // Coordinates are stored as x and y in turn, converted from device to logical; a null
        // array leaves the object unmade.
        std::int32_t *pairs = NewPointArray(n);
        for (int i = 0; pairs && i < n; ++i) {
            pairs[2 * i] = w->UnscaleX(points[std::size_t(i)].x());
            pairs[2 * i + 1] = w->UnscaleY(points[std::size_t(i)].y());
        }
        const std::uint32_t filled = tool == 9 || tool == 11 ? 0x80000000u : 0u;
        if (pairs && curve)
            NewCurveObject(w, filled, pairs, n, nullptr);
        else if (pairs)
            NewPolylineObject(w, filled, pairs, n, nullptr);
    }
    GpkObject *made = list ? list->last : nullptr;
    if (made && made != before) {
        GiveDrawnShapeVisiblePen(w, made);
        WritePolyObjectSlots(made, w);
        UpdatePageRect(w);
        InvalidateObject(w, made);
        if (!w->paintMode) AddToSelection(w, made, 0);
    }
    // Reached even when no object was made, so the mouse capture is released either way.
    edit_end_collection(w);
}

void CancelPointCollection(CPR_WIN *w) {
    edit_erase_collected_feedback(w);
    edit_end_collection(w);
}
