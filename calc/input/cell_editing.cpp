// Editing a cell in place: the editor opens over the cell with its text selected, a commit
// types the entered text (int, float or char, as a paste would) and stores it, asking the
// field's "func" first, and Escape throws the text away. A cell that hosts a field gets that
// field's control instead of the editor.
#include "calc/view/table_view.h"

#include "calc/text/cell_typing.h"
#include "calc/view/table_edit.h"

#include "app/mero_modeless_dialog.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "engine/value_assignment.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <QFontMetrics>

#include <algorithm>
#include <string>

namespace {
constexpr int EDITOR_INSET = 2;
constexpr int EDITOR_TEXT_MARGIN = 8;
constexpr int CELL_HOSTED_FIELD = 2;

// The text the editor starts with: a linked variable's value when the sheet edits values,
// else the stored value's text; shown as the screen shows texts.
QString editor_text_of(const CTableDoc &doc, const CTableCell &cell, Symbol *stored) {
    Symbol *source = (doc.flags & SHEET_EDIT_VALUE) && cell.LinkedVariable()
                         ? cell.LinkedVariable()
                         : (stored != MUSYM ? stored : nullptr);
    if (!source) return QString();
    char *text = value_to_string(source);
    const QString shown = text ? ansi_to_qstring(KelOUT(text)) : QString();
    engine_free(text);
    return shown;
}

QRect editor_rect_inset(const EdgeRect &r, int by) {
    return QRect(QPoint(r.left + by, r.top + by), QPoint(r.right - 1 - by, r.bottom - 1 - by));
}

// The typed value of an entered text: a cell that holds text keeps it as text.
Symbol *typed_entry(const CTableCell &cell, const std::string &text) {
    if (!text.empty() && (cell.flags & CELL_STORED_AS_TEXT)) return make_char(text.c_str());
    return TypeCellText(text.c_str(), false);
}
} // namespace

void CTableView::SetEditing(int flag) {
    editing = flag != 0;
    for (QWidget *w = parentWidget() ? parentWidget()->parentWidget() : nullptr; w;
         w = w->parentWidget())
        if (CMeroModelessDialog *dialog = CMeroModelessDialog::OfContent(w)) {
            dialog->m_skipOwners = flag;
            return;
        }
}

void CTableView::PlaceEmbeddedControl(CTableCell *cell, const EdgeRect &rect) {
    CPR_FIELD *hosted = cell->embedded;
    if (hosted->control) return;
    if (hosted->box) {
        hosted->box->y = rect.top;
        hosted->box->x = rect.left;
        hosted->box->width = rect.right - rect.left;
        hosted->box->height = rect.bottom - rect.top;
        hosted->box->scale = 0;
    }
    hosted->CreateControlOfType(this, rect.left, rect.top, rect.right - rect.left,
                                CELL_HOSTED_FIELD);
}

void CTableView::DiscardEditor() {
    if (!editor) return;
    // The editor may be the widget whose key handler got here: it goes once that returns.
    editor->hide();
    editor->deleteLater();
    editor = nullptr;
}

bool CTableView::OpenEditor(CTableCell *cell, EdgeRect rect, bool bordered) {
    DiscardEditor();
    editor = new CTableEdit(document_, this);
    editor->setFrame(bordered);
    editor->setGeometry(bordered ? editor_rect_inset(rect, 0)
                                 : editor_rect_inset(rect, EDITOR_INSET));
    if (cell->font) editor->setFont(cell->font->qfont);
    Symbol *stored = document_->GetStoredValue(cell->row, cell->column);
    editor->setText(editor_text_of(*document_, *cell, stored));
    free_value(stored);
    editor->setModified(false);
    editor->show();
    editor->setFocus();
    editor->selectAll();
    return true;
}

void CTableView::StartEdit(int column, int row) {
    CTableDoc &doc = *document_;
    if (doc.flags & SHEET_EDIT_DISABLED) return;
    CTableCell *cell = doc.GetCell(column, row);
    if (!cell || (cell->flags & CELL_TITLE_DISABLED)) return;
    selectionEnd = current = {column, row};
    setFocus();
    if (cell->IsTitle()) return;
    if (doc.field && doc.field->preEditFunction) {
        Symbol *stored = doc.GetStoredValue(row, column);
        const int answer = FireCellEvent(column, row, doc.field->preEditFunction.get(), stored);
        free_value(stored);
        if (answer != 1) return;
        cell = doc.GetCell(column, row);
        if (!cell) return;
    }
    EdgeRect rect;
    GetCellRect({column, row}, &rect);
    if (cell->embedded) {
        PlaceEmbeddedControl(cell, rect);
        return;
    }
    if (!OpenEditor(cell, rect, false)) return;
    SetEditing(1);
}

int CTableView::CommitEdit(int key) {
    CTableDoc &doc = *document_;
    int result = 1;
    scrollBarsNeedUpdate = true;
    skipNextPaint = 1;
    CTableCell *cell = doc.GetCell(current.column, current.row);
    if (!cell) {
        if (editor) {
            DiscardEditor();
            SetEditing(0);
        }
        return 0;
    }
    CPR_FIELD *field = doc.field;
    const char *func = field && field->function ? field->function.get() : nullptr;
    if (!cell->embedded) {
        if (!editor) return 0;
        if (key != KEY_ESCAPE) {
            editor->hide();
            const std::string text = qstring_to_ansi(editor->text());
            const bool modified = editor->isModified();
            const std::string entered = convert_input_text(text.c_str());
            if (func) {
                Symbol *value = make_char(entered.c_str());
                result = FireCellEvent(doc.currentColumn, doc.currentRow, func, value);
                free_value(value);
                if (result == 2) {
                    editor->show();
                    editor->setFocus();
                    return 2;
                }
            }
            cell = doc.GetCell(current.column, current.row);
            if (modified && cell) {
                Symbol *typed = typed_entry(*cell, entered);
                if (doc.flags & SHEET_EDIT_VALUE) {
                    if (Symbol *variable = cell->LinkedVariable()) {
                        Symbol *answer = assign_value(variable, typed);
                        if (answer && answer != typed) free_value(answer);
                        cell->Invalidate();
                    }
                } else {
                    cell->SetValue(typed);
                    cell->Invalidate();
                }
                doc.changed = 1;
                free_value(typed);
            }
        }
        DiscardEditor();
        SetEditing(0);
        return result;
    }
    if (key != KEY_ESCAPE) {
        // The field keeps the text it answers, until it is asked again.
        Symbol *text = copy_plain_value(cell->embedded->GetMenuText());
        if (func) {
            result = FireCellEvent(doc.currentColumn, doc.currentRow, func,
                                   cell->embedded->GetMenuText());
            if (result == 2) {
                free_value(text);
                return 2;
            }
        }
        cell = doc.GetCell(current.column, current.row);
        if (cell && text != MUSYM) {
            Symbol *typed = auto_type_value(text);
            // The field stays in its cell: only the stored value follows its choice.
            cell->ReplaceStoredValue(typed);
            free_value(typed);
            cell->FormatText(text);
            doc.changed = 1;
        }
        free_value(text);
    }
    setFocus();
    return result;
}

void CTableView::ContinueEdit(int key) {
    CTableDoc &doc = *document_;
    CTableCell *cell = doc.GetCell(current.column, current.row);
    if (!editing) {
        if (cell && cell->embedded && cell->embedded->control) cell->embedded->control->setFocus();
        return;
    }
    if (key == KEY_ESCAPE) {
        SetEditing(0);
        return;
    }
    if (!cell) return;
    if (doc.field && doc.field->preEditFunction) {
        Symbol *stored = doc.GetStoredValue(current.row, current.column);
        const int answer =
            FireCellEvent(current.column, current.row, doc.field->preEditFunction.get(), stored);
        free_value(stored);
        if (answer == 0) return;
        cell = doc.GetCell(current.column, current.row);
        if (!cell) return;
    }
    EdgeRect rect;
    GetCellRect(current, &rect);
    if (cell->embedded) {
        PlaceEmbeddedControl(cell, rect);
        if (cell->embedded->control) cell->embedded->control->setFocus();
        return;
    }
    OpenEditor(cell, rect, true);
}

void CTableView::RepositionEditor() {
    if (!editor || !editing) return;
    editor->hide();
    EdgeRect r;
    if (!GetCellRect(current, &r)) return;
    const int text_width = editor->fontMetrics().horizontalAdvance(editor->text());
    if (r.right - r.left - EDITOR_TEXT_MARGIN < text_width)
        r.right = r.left + EDITOR_TEXT_MARGIN + text_width;
    editor->setGeometry(editor_rect_inset(r, EDITOR_INSET));
    editor->show();
    editor->setFocus();
}

bool CTableView::EditorTextOf(int column, int row, std::string *text) const {
    if (!editor || !editing || current.column != column || current.row != row) return false;
    *text = qstring_to_ansi(editor->text());
    return true;
}

void CTableView::FocusEditorOrView() {
    if (editor && editing)
        editor->setFocus();
    else
        setFocus();
}
