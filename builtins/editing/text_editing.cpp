#include "builtins/editing/text_editing.h"

#include "builtins/builtin_arguments.h"

#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/editing/in_place_text.h"
#include "canvas/text_element.h"
#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "image/filter_lists.h"
#include "platform/gui/ansi_text.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t CANVAS_OBJECT_RECORD_SIZE = 272;
constexpr std::size_t CANVAS_OBJECT_NAMES_LIMIT = 1024;

PlainEditUndo plain_edit_undo = PlainEditUndo::undo_next;

// The operations of the toolkit's three kinds of edit, behind one face.
class EditWidget {
public:
    explicit EditWidget(QWidget *w)
        : line_(qobject_cast<QLineEdit *>(w)), plain_(qobject_cast<QPlainTextEdit *>(w)),
          rich_(qobject_cast<QTextEdit *>(w)) {}
    bool valid() const { return line_ || plain_ || rich_; }

    void cut() { act(&QLineEdit::cut, &QPlainTextEdit::cut, &QTextEdit::cut); }
    void copy() { act(&QLineEdit::copy, &QPlainTextEdit::copy, &QTextEdit::copy); }
    void paste() { act(&QLineEdit::paste, &QPlainTextEdit::paste, &QTextEdit::paste); }
    void undo() { act(&QLineEdit::undo, &QPlainTextEdit::undo, &QTextEdit::undo); }
    void redo() { act(&QLineEdit::redo, &QPlainTextEdit::redo, &QTextEdit::redo); }
    bool can_undo() const {
        if (line_) return line_->isUndoAvailable();
        return document() && document()->isUndoAvailable();
    }
    bool can_redo() const {
        if (line_) return line_->isRedoAvailable();
        return document() && document()->isRedoAvailable();
    }
    void insert(const QString &text) {
        if (line_) line_->insert(text);
        if (plain_) plain_->insertPlainText(text);
        if (rich_) rich_->insertPlainText(text);
    }
    // The selection, or else the character after the caret: a CR LF pair goes as a whole.
    void delete_selection_or_next() {
        if (line_) {
            line_->del();
            return;
        }
        QTextCursor cursor = plain_ ? plain_->textCursor() : rich_->textCursor();
        if (!cursor.hasSelection()) {
            const QTextDocument *d = document();
            int steps = d->characterAt(cursor.position()) == '\r' &&
                                d->characterAt(cursor.position() + 1) == '\n'
                            ? 2
                            : 1;
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, steps);
        }
        cursor.removeSelectedText();
        if (plain_) plain_->setTextCursor(cursor);
        if (rich_) rich_->setTextCursor(cursor);
    }

private:
    template <class L, class P, class R> void act(L l, P p, R r) {
        if (line_) (line_->*l)();
        if (plain_) (plain_->*p)();
        if (rich_) (rich_->*r)();
    }
    const QTextDocument *document() const {
        return plain_ ? plain_->document() : rich_ ? rich_->document() : nullptr;
    }

    QLineEdit *line_;
    QPlainTextEdit *plain_;
    QTextEdit *rich_;
};

QWidget *focus_widget() {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
    return QApplication::focusWidget();
}

const QMimeData *clipboard_data() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

bool clipboard_has_text(const QMimeData *data) {
    return data && data->hasText();
}

bool clipboard_has_objects(const QMimeData *data) {
    return data && data->hasFormat(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME));
}

// The canvas's in-place editor, when one is open on the window.
QWidget *in_place_editor(const CPR_WIN &w) {
    return InPlaceEditorWidget(&w);
}

// The editor of a canvas window in input mode or with an in-place editor; null for none.
QWidget *canvas_editor(const CPR_WIN &w, bool &editing) {
    QWidget *in_place = in_place_editor(w);
    editing = w.mode == MODE_INPUT || in_place;
    if (!editing) return nullptr;
    return in_place ? in_place : focus_widget();
}

enum class UndoQuestion { undo, redo };

Symbol *can_undo_or_redo(Symbol *window, UndoQuestion question) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    if (w->kind == WINDOW_TEXT) {
        // A text window's view undoes and redoes with one buffer: both ask it the same.
        EditWidget edit(focus_widget());
        return logical_answer(edit.valid() && edit.can_undo());
    }
    if (w->kind != WINDOW_CANVAS) return NOSYM;
    bool editing = false;
    EditWidget edit(canvas_editor(*w, editing));
    if (!edit.valid()) return NOSYM;
    if (question == UndoQuestion::undo)
        return logical_answer(plain_edit_undo == PlainEditUndo::undo_next && edit.can_undo());
    return logical_answer(plain_edit_undo == PlainEditUndo::redo_next && edit.can_redo());
}

} // namespace

PlainEditUndo PlainEditUndoState() {
    return plain_edit_undo;
}

void SetPlainEditUndoState(PlainEditUndo state) {
    plain_edit_undo = state;
}

QWidget *FindTextEditTarget(QWidget *focus) {
    return focus;
}

std::string CanvasObjectNames(std::string_view block) {
    std::uint32_t count = 0;
    if (block.size() < 8) return "";
    std::memcpy(&count, block.data(), sizeof count);
    const std::size_t records = std::size_t(count) * CANVAS_OBJECT_RECORD_SIZE;
    if (count > block.size() / CANVAS_OBJECT_RECORD_SIZE || 8 + records > block.size()) return "";
    std::string_view names = block.substr(8 + records);
    std::string text;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t end = names.find('\0');
        if (end == std::string_view::npos) break;
        std::string_view name = names.substr(0, end);
        names.remove_prefix(end + 1);
        if (text.size() + name.size() + 1 > CANVAS_OBJECT_NAMES_LIMIT) break;
        text += name;
        if (!name.empty() && i + 1 < count) {
            if (text.size() + 2 > CANVAS_OBJECT_NAMES_LIMIT) break;
            text += ',';
        }
    }
    return text;
}

Symbol *bi_text_cut() {
    EditWidget edit(FindTextEditTarget(focus_widget()));
    if (edit.valid()) edit.cut();
    return YESSYM;
}

Symbol *bi_text_copy() {
    EditWidget edit(FindTextEditTarget(focus_widget()));
    if (edit.valid()) edit.copy();
    return YESSYM;
}

Symbol *bi_text_paste() {
    QWidget *target = FindTextEditTarget(focus_widget());
    if (!target) return MUSYM;
    EditWidget edit(target);
    const QMimeData *data = clipboard_data();
    if (clipboard_has_text(data)) {
        if (edit.valid()) edit.paste();
        return YESSYM;
    }
    if (!clipboard_has_objects(data)) return NOSYM;
    QByteArray block = data->data(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME));
    std::string names = CanvasObjectNames(std::string_view(block.constData(), block.size()));
    if (names.empty() || !edit.valid()) return NOSYM;
    edit.insert(ansi_to_qstring(names));
    return YESSYM;
}

Symbol *bi_text_delete() {
    EditWidget edit(FindTextEditTarget(focus_widget()));
    if (edit.valid()) edit.delete_selection_or_next();
    return YESSYM;
}

Symbol *bi_text_undo() {
    QWidget *focus = focus_widget();
    if (!focus) return NOSYM;
    EditWidget edit(FindTextEditTarget(focus));
    if (edit.valid()) edit.undo();
    plain_edit_undo = PlainEditUndo::redo_next;
    return YESSYM;
}

Symbol *bi_text_redo() {
    QWidget *focus = focus_widget();
    if (!focus) return NOSYM;
    EditWidget edit(FindTextEditTarget(focus));
    if (edit.valid()) edit.redo();
    plain_edit_undo = PlainEditUndo::undo_next;
    return YESSYM;
}

Symbol *bi_can_undo(Symbol *window) {
    return can_undo_or_redo(window, UndoQuestion::undo);
}

Symbol *bi_can_redo(Symbol *window) {
    return can_undo_or_redo(window, UndoQuestion::redo);
}

Symbol *bi_can_paste(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    const QMimeData *data = clipboard_data();
    const bool text_or_objects = clipboard_has_text(data) || clipboard_has_objects(data);
    if (w->kind == WINDOW_TEXT) return logical_answer(text_or_objects);
    if (w->kind != WINDOW_CANVAS) return NOSYM;
    bool editing = false;
    canvas_editor(*w, editing);
    if (!editing) return logical_answer(clipboard_has_objects(data));
    const GpkObject *edited = w->gpkList ? w->gpkList->edit_object : nullptr;
    const bool html = edited && edited->text_kind == TEXT_KIND_HTML && data && data->hasHtml();
    return logical_answer(text_or_objects || html);
}

Symbol *bi_can_text_paste(Symbol *) {
    const QMimeData *data = clipboard_data();
    return logical_answer(data && (data->hasText() || data->hasUrls()));
}

std::string FilterListText(std::string_view list) {
    // The text had a buffer of 2048 bytes with its terminator.
    constexpr std::size_t longest = 2047;
    std::string text;
    if (list.empty() || !list[0]) return text;
    for (std::size_t i = 0; i < list.size() && text.size() < longest; ++i) {
        if (list[i]) {
            text += list[i];
            continue;
        }
        text += '|';
        // The data's end counts as the empty string that ends the list.
        if (i + 1 >= list.size() || !list[i + 1]) {
            if (text.size() < longest) text += '|';
            break;
        }
    }
    return text;
}

namespace {

Symbol *filter_list_value(const std::string &list) {
    return make_constant(TYPE_CHAR, 0, 0, convert_input_text(FilterListText(list).c_str()));
}

} // namespace

Symbol *bi_image_filters() {
    return filter_list_value(ImageImportFilterList());
}

Symbol *bi_image_export_filters() {
    return filter_list_value(ImageExportFilterList());
}

namespace {

// The text element of the object a design-mode canvas edits in place; null for none.
CElement *edited_text_element(const CPR_WIN &w) {
    if (w.kind != WINDOW_CANVAS || w.mode != MODE_DESIGN || !w.gpkList) return nullptr;
    const GpkObject *edited = w.gpkList->edit_object;
    return edited ? edited->text : nullptr;
}

} // namespace

Symbol *bi_text_put(Symbol *command, Symbol *window) {
    const char *text = text_argument(command);
    CPR_WIN *w = text ? FindWindowRecord(window) : nullptr;
    if (!w) return NOSYM;
    CElement *element = edited_text_element(*w);
    if (!element) return MUSYM;
    if (std::strcmp(text, "input") == 0) {
        QWidget *editor = in_place_editor(*w);
        if (!editor) return NOSYM;
        editor->setFocus();
        return YESSYM;
    }
    return logical_answer(element->SendEditMessage(text) > 0);
}

Symbol *bi_text_get(Symbol *query, Symbol *window) {
    // A query is a char value; a text value is refused.
    const char *text = value_type(query) == TYPE_CHAR ? value_text(query) : nullptr;
    CPR_WIN *w = text ? FindWindowRecord(window) : nullptr;
    if (!w) return NOSYM;
    CElement *element = edited_text_element(*w);
    if (!element) return MUSYM;
    std::string answer;
    element->QueryEditState(&answer, text);
    return answer.find('\n') != std::string::npos ? make_text(answer.c_str())
                                                  : make_char(answer.c_str());
}
