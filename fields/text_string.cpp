#include "fields/text_string.h"

#include "records/gpk_records.h"
#include "records/window_record.h"

#include "app/id_pools.h"
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"
#include "platform/gui/window_styles.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

GpkObject *object_under_edit(const CPR_WIN *owner) {
    return owner && owner->gpkList ? owner->gpkList->edit_object : nullptr;
}

const char *style_text(GpkObject *object, const char *name) {
    Symbol *value = KelGetStyle(object->definition, name, 1);
    if (is_no_value(value)) return nullptr;
    const int type = value_type(value);
    return type == TYPE_CHAR || type == TYPE_TEXT ? value_text(value) : nullptr;
}

WindowStyle justification_style(const char *justify) {
    if (!justify) return 0;
    if (std::strcmp(justify, "right") == 0) return ES_RIGHT;
    if (std::strcmp(justify, "center") == 0) return ES_CENTER;
    return 0;
}

// Logical to device pixels through the owner's drawing context, as the view prepares it.
QPoint text_string_to_device(CPR_WIN *owner, QPoint logical) {
    DrawContext *dc = owner ? owner->GetDrawDC() : nullptr;
    if (!dc) return logical;
    QPoint device = dc->lpToDp(logical);
    owner->ReleaseDrawDC();
    return device;
}

QPoint text_string_to_logical(CPR_WIN *owner, QPoint device) {
    DrawContext *dc = owner ? owner->GetDrawDC() : nullptr;
    if (!dc) return device;
    QPoint logical = dc->dpToLp(device);
    owner->ReleaseDrawDC();
    return logical;
}

int line_step(const QFontMetrics &metrics) {
    return metrics.height() + metrics.leading();
}
} // namespace

CTextString::CTextString(CPR_WIN *owner)
    : owner_(owner), childId_(AllocControlId()), hidden_(object_under_edit(owner)) {
    if (hidden_) hidden_->hidden = 1;
}

CTextString::~CTextString() {
    FreeControlId(std::uint16_t(childId_));
    // Ending the editing may already have let go of the object; it is shown again all the same.
    if (hidden_) hidden_->hidden = 0;
}

bool CTextString::Create(const QRect &rect, QWidget *view) {
    const QPoint top_left = text_string_to_device(owner_, rect.topLeft());
    const QPoint bottom_right = text_string_to_device(owner_, rect.bottomRight() + QPoint(1, 1));
    WindowStyle alignment = 0;
    GpkObject *object = object_under_edit(owner_);
    if (object && object->definition) {
        alignment = justification_style(style_text(object, "justify"));
        if (const char *colour = style_text(object, "fgc")) textColor_ = ColorFromText(colour);
    }
    const WindowStyle style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_WANTRETURN | ES_AUTOVSCROLL |
                              ES_MULTILINE | alignment;
    window_ =
        CreateControl(EDIT_CLASS, style, QString(), QRect(top_left, bottom_right - QPoint(1, 1)),
                      handle_for_widget(view), childId_);
    if (!window_) return false;
    widget_ = widget_of(window_);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(widget_)) edit->setFrameShape(QFrame::NoFrame);
    setParent(widget_);
    kept_ = SetWindowProc(window_, Procedure);
    hadSelection_ = false;
    couldUndo_ = false;
    return true;
}

LResult CTextString::CallBase(MessageId message, WParam wparam, LParam lparam) {
    return kept_ ? CallWindowProc(kept_, window_, message, wparam, lparam)
                 : DefWindowProc(window_, message, wparam, lparam);
}

LResult CTextString::Procedure(WindowHandle window, MessageId message, WParam wparam,
                               LParam lparam) {
    QWidget *w = widget_of(window);
    CTextString *editor = nullptr;
    // Not a meta-object class: found among the children by its C++ type.
    if (w)
        for (QObject *child : w->children())
            if ((editor = dynamic_cast<CTextString *>(child))) break;
    if (!editor) return DefWindowProc(window, message, wparam, lparam);
    switch (message) {
    case WM_CHAR:
        return editor->OnChar(wparam, lparam);
    case WM_KILLFOCUS: {
        LResult result = editor->CallBase(message, wparam, lparam);
        // Only the open editor's own loss of focus ends the editing, not a replaced one's.
        const GpkList *list = editor->owner_ ? editor->owner_->gpkList : nullptr;
        if (list && list->edit_control == editor) EndTextEditing(editor->owner_);
        return result;
    }
    case WM_RBUTTONDOWN:
        if (SendContextEvent(w, editor->owner_, nullptr, unsigned(wparam),
                             QPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam))))
            return 0;
        return editor->CallBase(message, wparam, lparam);
    case WM_REFLECT_BASE + WM_COMMAND:
        if (HIWORD(wparam) == EN_CHANGE) {
            if (editor->fitPending_) {
                editor->fitPending_ = false;
                editor->FitToText();
            }
            editor->OnChange();
        }
        return editor->CallBase(message, wparam, lparam);
    case WM_LBUTTONUP:
    case WM_KEYUP:
    case EM_SETSEL: {
        LResult result = editor->CallBase(message, wparam, lparam);
        editor->OnChange();
        return result;
    }
    default:
        return editor->CallBase(message, wparam, lparam);
    }
}

LResult CTextString::OnChar(WParam character, LParam flags) {
    if (character == 0x7F) return 0;
    if (character == '\t' || character == 27) {
        EndTextEditing(owner_);
        return 0;
    }
    if (character == '\r') {
        GrowForNewLine();
        return CallBase(WM_CHAR, character, flags);
    }
    fitPending_ = true;
    return CallBase(WM_CHAR, character, flags);
}

void CTextString::Resize(int width, int height) {
    widget_->resize(width, height);
}

void CTextString::GrowForNewLine() {
    const QFontMetrics metrics(widget_->font());
    const int lines = int(SendMessage(window_, EM_GETLINECOUNT, 0, 0));
    const int height = (lines + 1) * line_step(metrics) + 3;
    Resize(widget_->width(), height + 1);
    GpkList *list = owner_ ? owner_->gpkList : nullptr;
    if (!list) return;
    if (GpkObject *object = list->edit_object) {
        object->h = height;
        if (object->points && object->count >= 2) object->points[3] = object->y + height;
    } else {
        list->edit_bottom = list->edit_top + height;
    }
}

void CTextString::FitToText() {
    QWidget *view = widget_->parentWidget();
    if (!view) return;
    GpkList *list = owner_ ? owner_->gpkList : nullptr;
    GpkObject *object = list ? list->edit_object : nullptr;
    // The view's client area in logical units, limited by a page narrower than it.
    QRect area(text_string_to_logical(owner_, QPoint(0, 0)),
               text_string_to_logical(owner_, QPoint(view->width(), view->height())));
    if (owner_ && owner_->pageWidth != -1) {
        const int width = owner_->ScaleX(owner_->pageWidth);
        const int height = owner_->ScaleY(owner_->pageHeight);
        if (width < area.width()) {
            area.setLeft(area.left() + owner_->pageOriginX);
            area.setRight(owner_->pageOriginX + width);
        }
        if (height < area.height()) {
            area.setTop(area.top() + owner_->pageOriginY);
            area.setBottom(owner_->pageOriginY + height);
        }
    }
    const int right_edge = text_string_to_device(owner_, area.bottomRight()).x() - widget_->x();
    const QFontMetrics metrics(widget_->font());
    int width = widget_->width();
    if (!object) {
        int widest = 0;
        for (int line_width : LineWidths(metrics))
            widest = std::max(widest, std::min(line_width, right_edge));
        // The editor never leaves the area, whatever the extra character.
        width = std::min(widest + metrics.maxWidth(), std::max(right_edge, 1));
        if (list) list->edit_right = list->edit_left + width;
    }
    const int height = int(SendMessage(window_, EM_GETLINECOUNT, 0, 0)) * line_step(metrics) + 3;
    if (height + 1 != widget_->height()) {
        if (object) {
            object->h = height + 2 * object->padding;
            if (object->points && object->count >= 2) object->points[3] = object->y + height;
        } else if (list) {
            list->edit_bottom = list->edit_top + height;
        }
    }
    if (width != widget_->width() || height + 1 != widget_->height()) Resize(width, height + 1);
}

const std::vector<int> &CTextString::LineWidths(const QFontMetrics &metrics) {
    auto *edit = qobject_cast<QPlainTextEdit *>(widget_);
    const QTextDocument *document = edit ? edit->document() : nullptr;
    if (!document) {
        lineWidths_.clear();
        return lineWidths_;
    }
    // Typing changes the caret's line only; a line more or less measures them all again.
    const int count = document->blockCount();
    const bool all = int(lineWidths_.size()) != count;
    lineWidths_.resize(std::size_t(count));
    const int caret_line = edit->textCursor().blockNumber();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (all || block.blockNumber() == caret_line)
            lineWidths_[std::size_t(block.blockNumber())] = metrics.horizontalAdvance(block.text());
    return lineWidths_;
}

void CTextString::OnChange() {
    if (!window_) return;
    auto *edit = qobject_cast<QPlainTextEdit *>(widget_);
    if (!edit) return;
    const bool selection = edit->textCursor().hasSelection();
    const bool can_undo = edit->document()->isUndoAvailable();
    if (selection != hadSelection_) {
        hadSelection_ = selection;
    } else if (can_undo != couldUndo_) {
        couldUndo_ = can_undo;
    } else {
        return;
    }
    if (!owner_ || !owner_->editProc) return;
    Symbol *procedure = find_variable(owner_->editProc);
    if (value_type(procedure) != KIND_FUNCTION) return;
    Symbol *object = owner_->scriptObject ? owner_->scriptObject : MUSYM;
    Symbol *answer = CallScriptProcedure(6, procedure, object, MUSYM, make_int(0), make_int(0),
                                         make_char("change"), MUSYM);
    if (answer != nil_symbol()) free_value(answer);
}

void InstallInPlaceTextEditor() {
    CanvasEditingHooks &hooks = EditingHooks();
    hooks.createTextEditor = [](CPR_WIN *window, const QRect &rect, QWidget *view) -> void * {
        auto *editor = new CTextString(window);
        if (editor->Create(rect, view)) return editor;
        delete editor;
        return nullptr;
    };
    hooks.textEditorWidget = [](void *editor) {
        return static_cast<CTextString *>(editor)->widget();
    };
}
