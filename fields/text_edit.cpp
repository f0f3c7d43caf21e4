#include "fields/text_edit.h"

#include "app/windows/cpr_win.h"
#include "fields/field_values.h"
#include "fields/in_place_edit.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int SINGLE_LINE_LIMIT = 512;

int text_edit_cell_height(const CPR_FIELD *f) {
    if (f && f->box && f->box->lineHeight > 0) return f->box->lineHeight;
    const QFont font = f && f->box && f->box->font ? f->box->font->qfont : QFont();
    return QFontMetrics(font).height();
}

const char *after_prefix(const char *text, const char *prefix) {
    std::size_t n = std::strlen(prefix);
    return std::strncmp(text, prefix, n) == 0 ? text + n : nullptr;
}

} // namespace

int TextFieldBorderStyle(const char *word) {
    const struct {
        const char *word;
        int style;
    } styles[] = {{"none", 1},    {"sunk", 32},     {"rectangle", 4}, {"raised", 64},
                  {"shadow", 16}, {"underline", 2}, {"half", 8}};
    for (const auto &s : styles)
        if (std::strcmp(word, s.word) == 0) return s.style;
    return 0;
}

CTextEdit::~CTextEdit() {
    if (field() && FieldUnderValidation.field == field()) {
        CPR_FIELD::RemoveInputHooks();
        FieldUnderValidation = {nullptr, 0};
    }
}

bool CTextEdit::Create(const char *label, const QRect &rect, QWidget *parent) {
    (void)label;
    CPR_FIELD *f = field();
    WindowStyle style = ChildStyle(true) | ES_WANTRETURN;
    const bool vertical = f && f->verticalScrollBar;
    const bool horizontal = f && f->horizontalScrollBar;
    bool multi_line = vertical;
    if (vertical)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    else if (rect.height() / (text_edit_cell_height(f) + 4) > 1) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        multi_line = true;
    }
    // A vertical scroll bar alone wraps the lines.
    if (horizontal)
        style |= WS_HSCROLL | ES_AUTOHSCROLL;
    else if (!vertical)
        style |= ES_AUTOHSCROLL;
    if (f && !f->editable) style |= ES_READONLY;
    if (f && f->password) style |= ES_PASSWORD;
    if (!CreateWindow(EDIT_CLASS, style, QString(), rect, parent)) return false;
    if (!multi_line) SendMessage(handle(), EM_LIMITTEXT, SINGLE_LINE_LIMIT, 0);
    if (f && f->maximum > 0) SendMessage(handle(), EM_LIMITTEXT, WParam(f->maximum), 0);
    Symbol *tab_stops = f && !is_no_value(f->object) ? KelGetAttr(f->object, "tabstops") : MUSYM;
    if (!is_no_value(tab_stops) && value_type(tab_stops) == TYPE_INT)
        SetTabStops(value_int(tab_stops));
    return true;
}

bool CTextEdit::SetTabStops(int columns) {
    if (columns < 2) return false;
    auto *multi = qobject_cast<QPlainTextEdit *>(widget());
    if (!multi) return true;
    // Four dialog units are one average character.
    const DialogBaseUnits units = dialog_base_units(multi->font());
    multi->setTabStopDistance(double(columns * 4 * units.cx) / 4.0);
    multi->viewport()->update();
    return true;
}

int CTextEdit::HandleMessage(Symbol *value) {
    if (!value || !handle()) return 0;
    if (!is_no_value(value) && value_type(value) == TYPE_CHAR) {
        const char *text = value_text(value) ? value_text(value) : "";
        int verb = ApplyVerb(text);
        if (verb >= 0) return verb;
    }
    ShowText(ValueShownText(value).c_str());
    return 1;
}

void CTextEdit::ShowText(const char *text) {
    SetLabel(text ? text : "");
    StoreText();
}

int CTextEdit::ApplyVerb(const char *text) {
    QWidget *w = widget();
    QWidget *parent = w->parentWidget();
    if (std::strcmp(text, "input") == 0 || std::strcmp(text, "select") == 0) {
        if (parent) parent->setFocus(Qt::OtherFocusReason);
        w->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (std::strcmp(text, "select all") == 0) {
        w->setFocus(Qt::OtherFocusReason);
        SendMessage(handle(), EM_SETSEL, 0, -1);
        if (auto *multi = qobject_cast<QPlainTextEdit *>(w)) multi->ensureCursorVisible();
        return 1;
    }
    if (std::strcmp(text, "end") == 0 || std::strcmp(text, "unselect") == 0) {
        if (parent) parent->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0)
        return HandleCommonVerb(text);
    if (const char *word = after_prefix(text, "output ")) {
        if (std::strcmp(word, "yes") == 0) SendMessage(handle(), EM_SETREADONLY, 1, 0);
        if (std::strcmp(word, "no") == 0) SendMessage(handle(), EM_SETREADONLY, 0, 0);
        return 1;
    }
    if (const char *word = after_prefix(text, "border ")) {
        int style = TextFieldBorderStyle(word);
        if (style == 0) return -1;
        if (field()) field()->borderStyle = std::uint32_t(style);
        return 1;
    }
    if (const char *spec = after_prefix(text, "font ")) {
        const Font *font = GetCachedFont(field() ? field()->window : nullptr, spec, 0);
        if (font) {
            w->setFont(font->qfont);
            if (field() && field()->captionControl) field()->captionControl->setFont(font->qfont);
        }
        w->update();
        if (field() && field()->captionControl) field()->captionControl->update();
        return 1;
    }
    if (const char *number = after_prefix(text, "tabstops "))
        return SetTabStops(std::atoi(number)) ? 1 : 0;
    if (const char *inserted = after_prefix(text, "insert ")) {
        SendMessage(handle(), EM_REPLACESEL, 0, LParam(KelOUT(inserted)));
        return 1;
    }
    if (const char *range = after_prefix(text, "setsel ")) {
        int start = 0, end = 0;
        char word[16] = "";
        if (std::sscanf(range, "%d %d %15s", &start, &end, word) < 2) return 0;
        auto *multi = qobject_cast<QPlainTextEdit *>(w);
        const int kept = multi ? multi->verticalScrollBar()->value() : 0;
        SendMessage(handle(), EM_SETSEL, WParam(start), LParam(end));
        if (word[0] == 'n') {
            if (multi) multi->ensureCursorVisible();
        } else if (multi) {
            multi->verticalScrollBar()->setValue(kept);
        }
        return 1;
    }
    return -1;
}

Symbol *CTextEdit::ControlValue() {
    return TextValueOrEmpty(qstring_to_ansi(GetWindowText(handle())).c_str());
}

void CTextEdit::StoreText() {
    GpkObject *object = field() ? field()->canvasObject : nullptr;
    if (!object) return;
    std::string text = qstring_to_ansi(GetWindowText(handle()));
    engine_free(object->display_text);
    // A password stays with the field; its object draws and prints only the mask.
    if (field()->password) {
        field()->value.reset(make_text(text.c_str()));
        text.assign(text.size(), '*');
    }
    object->display_text = text.empty() ? nullptr : engine_text_copy(text.c_str());
}

void CTextEdit::LoadObjectText() {
    GpkObject *object = field() ? field()->canvasObject : nullptr;
    if (!object) return;
    if (object->font) widget()->setFont(object->font->qfont);
    widget()->update();
    if (field()->password) {
        const char *kept = field()->value ? char_or_text_of(field()->value.get()) : nullptr;
        SetLabel(kept ? kept : "");
        return;
    }
    SetLabel(object->display_text ? object->display_text : "");
}

LResult CTextEdit::OnChildNotify(int code) {
    if (code != EN_CHANGE || !typed_) return 0;
    typed_ = false;
    CPR_FIELD *f = field();
    if (f && f->minimum == 1 && f->maximum > 0 && int(GetWindowText(handle()).size()) >= f->maximum)
        f->FocusNext();
    return 0;
}

bool CTextEdit::OnWindowMessage(MessageId message, WParam wparam, LParam, LResult &) {
    // The validation clears the Tab in progress; the shared handling moves the focus.
    if (message == WM_KEYDOWN && wparam == VK_TAB && field()) field()->keyInProgress = 9;
    return false;
}

LResult CTextEdit::OnChar(WParam character, LParam flags) {
    CPR_FIELD *f = field();
    if (character == '\t') return 0;
    if (character == '\r' || character == '\n') {
        if (GetKeyState(VK_CONTROL) & 0x8000) {
            // The toolkit's edit ignores Ctrl+Enter: the break goes in here.
            if (qobject_cast<QPlainTextEdit *>(widget()))
                SendMessage(handle(), EM_REPLACESEL, 0, LParam("\r\n"));
            return 0;
        }
        if (f) {
            f->keyInProgress = 13;
            f->OnEnterKey();
        }
        return 0;
    }
    if (character == 27) {
        if (f && f->canvasObject && f->window && f->window->kind != WINDOW_DIALOG) {
            CPR_FIELD::RemoveInputHooks();
            EndInPlaceEdit(f->canvasObject);
        }
        return 0;
    }
    // The character reaches the edit after this message; the change notification that follows
    // sees whether it filled the field.
    typed_ = true;
    return CallBase(WM_CHAR, character, flags);
}

void CTextEdit::OnSetFocus() {
    if (!field() || field()->InstallInputHooks()) return;
    if (QWidget *parent = widget() ? widget()->parentWidget() : nullptr)
        parent->setFocus(Qt::OtherFocusReason);
}

void CTextEdit::OnKillFocus() {
    if (field()) field()->EndValidation();
}
