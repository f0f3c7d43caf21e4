/*
 * Runs an edit that holds one number. Script values and commands come in through HandleMessage,
 * typed keys pass AcceptsCharacter before the base edit sees them, and the content leaves through
 * ControlValue or StoreText. The edit may show either formatted or bare text, so both ways out
 * strip it with UnformatNumber first. StoreText puts the formatted text on the canvas object and
 * notes in formatted_ whether that worked; OnSetFocus relies on that note to choose between
 * reloading the object's text and keeping what was typed.
 */
#include "fields/numeric_field.h"

#include "app/windows/cpr_win.h"
#include "fields/field_values.h"
#include "fields/in_place_edit.h"
#include "fields/text_edit.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "app/windows/font_cache.h"
#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/beep.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <charconv>
#include <cstring>

namespace {

constexpr int JAPANESE = 17;

// Writes the value in a form ReadNumber can take back, with the format's own mark: 1234.5 becomes
// "1234.500000", or "1234,500000" where the mark is a comma.
std::string numeric_plain_text(Symbol *value, const NumberFormat &format) {
    char buffer[400];
    if (value_type(value) == TYPE_INT) {
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value_int(value));
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value_double(value),
                                      std::chars_format::fixed, 6);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string();
    for (char &c : text)
        if (c == '.') c = DecimalMark(format);
    return text;
}

} // namespace

NumberFormat CNumeric::Format() const {
    return NumberFormatOf(field());
}

NumberFormat NumberFormatOf(const CPR_FIELD *f) {
    NumberFormat format;
    if (f) {
        format.mode = f->mode;
        // The field's step serves as the number of decimals, read as a signed 16-bit value.
        format.decimals = std::int16_t(f->step);
    }
    format.japanese = engine_system_language() == JAPANESE;
    return format;
}

bool CNumeric::Create(const char *label, const QRect &rect, QWidget *parent) {
    (void)label;
    // The edit starts empty and the label is ignored; its text comes later from HandleMessage or
    // LoadObjectText.
    WindowStyle style = ChildStyle(true) | ES_MULTILINE | ES_RIGHT | ES_AUTOHSCROLL;
    if (field() && !field()->editable) style |= ES_READONLY;
    return CreateWindow(EDIT_CLASS, style, QString(), rect, parent);
}

// Returns 1 when the value was used as a number or a known command, and 0 otherwise.
int CNumeric::HandleMessage(Symbol *value) {
    if (!value || !handle()) return 0;
    const int type = is_no_value(value) ? 0 : value_type(value);
    if (type == TYPE_INT || type == TYPE_FLOAT) {
        const NumberFormat format = Format();
        std::string text = numeric_plain_text(value, format);
        FormatNumber(text, format); // a refused number stays in its plain form
        SetLabel(text.c_str());
        if (GpkObject *object = field() ? field()->canvasObject : nullptr) {
            // The object owns its display text, so the old copy is freed before the new one takes
            // its place.
            engine_free(object->display_text);
            object->display_text = engine_text_copy(text.c_str());
        }
        return 1;
    }
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 0;
    const char *text = value_text(value) ? value_text(value) : "";
    QWidget *w = widget();
    if (std::strcmp(text, "input") == 0 || std::strcmp(text, "select") == 0) {
        // Qt sends no focus event to a widget that already has the focus, so the detour over the
        // parent lets the edit gain it anew.
        if (QWidget *parent = w->parentWidget()) parent->setFocus(Qt::OtherFocusReason);
        w->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (std::strcmp(text, "end") == 0 || std::strcmp(text, "unselect") == 0) {
        if (QWidget *parent = w->parentWidget()) parent->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0) {
        // Only the two words tested above get here, so the first letter tells them apart.
        w->setEnabled(text[0] == 'a');
        w->update();
        return 1;
    }
    if (std::strcmp(text, "erase") == 0) {
        SetLabel("");
        return 1;
    }
    if (std::strncmp(text, "border ", 7) == 0) {
        // A style of 0 leaves the field's border as it was, yet the message still counts as
        // handled.
        if (int style = TextFieldBorderStyle(text + 7); style && field())
            field()->borderStyle = std::uint32_t(style);
        return 1;
    }
    if (std::strncmp(text, "font ", 5) == 0) {
        const Font *font = GetCachedFont(field() ? field()->window : nullptr, text + 5, 0);
        QWidget *caption = field() ? field()->captionControl : nullptr;
        if (font) {
            w->setFont(font->qfont);
            if (caption) caption->setFont(font->qfont);
        }
        w->update();
        if (caption) caption->update();
        return 1;
    }
    // A text that looks like a number is no value.
    return 0;
}

Symbol *CNumeric::ControlValue() {
    const NumberFormat format = Format();
    std::string text = qstring_to_ansi(GetWindowText(handle()));
    UnformatNumber(text, format);
    const double number = ReadNumber(text, format);
    // A step of 0 makes the field an integer one, and the fraction is cut off. With a step of 2,
    // "$1,234.50" is returned as the float 1234.5.
    if (field() && field()->step == 0) return make_int(std::int32_t(number));
    return make_float(number);
}

void CNumeric::StoreText() {
    GpkObject *object = field() ? field()->canvasObject : nullptr;
    if (!object) return;
    std::string text = qstring_to_ansi(GetWindowText(handle()));
    engine_free(object->display_text);
    // Cleared at once, because an empty or refused text leaves here without a new copy and the
    // freed pointer must not stay behind.
    object->display_text = nullptr;
    if (text.empty()) return;
    const NumberFormat format = Format();
    UnformatNumber(text, format);
    formatted_ = FormatNumber(text, format);
    if (formatted_) object->display_text = engine_text_copy(text.c_str());
}

void CNumeric::LoadObjectText() {
    GpkObject *object = field() ? field()->canvasObject : nullptr;
    if (!object) return;
    if (object->font) widget()->setFont(object->font->qfont);
    SetLabel(object->display_text ? object->display_text : "");
}

void CNumeric::OnSetFocus() {
    // After a refused text the object has no display text, so loading it would wipe what the user
    // typed. The edit keeps its content and only selects it.
    if (!formatted_) {
        SendMessage(handle(), EM_SETSEL, 0, -1);
        return;
    }
    // Without the input hooks no editing starts, and the focus goes back to the parent.
    if (!field() || !field()->InstallInputHooks()) {
        if (QWidget *parent = widget() ? widget()->parentWidget() : nullptr)
            parent->setFocus(Qt::OtherFocusReason);
        return;
    }
    LoadObjectText();
    std::string text = qstring_to_ansi(GetWindowText(handle()));
    if (text.empty()) return;
    // Editing works on the bare number: "$1,234.50" is shown as "1234.50" and selected whole, so
    // the first key replaces it.
    UnformatNumber(text, Format());
    SetLabel(text.c_str());
    SendMessage(handle(), EM_SETSEL, 0, -1);
}

LResult CNumeric::OnChildNotify(int) {
    return 0;
}

bool CNumeric::InCanvasOfPlainWindow() const {
    CPR_FIELD *f = field();
    return f && f->canvasObject && f->window && f->window->kind != WINDOW_DIALOG;
}

bool CNumeric::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    // A canvas field's Tab moves on from its character; the key itself is the edit's.
    if (message != WM_KEYDOWN || wparam != VK_TAB || !InCanvasOfPlainWindow()) return false;
    result = CallBase(message, wparam, lparam);
    return true;
}

// Judges a key by the caret position and the present text; `silent` matters to the caller only
// when the key is refused.
bool CNumeric::AcceptsCharacter(WParam character, bool &silent) const {
    silent = false;
    const NumberFormat format = Format();
    const char mark = DecimalMark(format);
    const QString text = GetWindowText(handle());
    std::uint32_t start = 0, end = 0;
    SendMessage(handle(), EM_GETSEL, WParam(&start), LParam(&end));
    if (character >= '0' && character <= '9') {
        if (format.decimals < 1) return true;
        const int point = int(text.indexOf(QChar(mark)));
        // The decimals limit applies only behind the mark. With two decimals and "12.34", a digit
        // at position 2 is accepted, while one at position 3 is refused because two digits already
        // follow the mark.
        if (point < 0 || int(start) <= point) return true;
        return int(text.size()) - point - 1 < format.decimals;
    }
    if (character == '-') {
        silent = true;
        // A minus is let through only at the very start and is refused elsewhere without a beep.
        return start == 0;
    }
    if (character == '.' || character == ',') {
        const bool usa = NumberFormatCode(format) == NUMBER_FINANCIAL_USA;
        if (character != WParam(mark)) return false; // another format's mark beeps
        silent = true;
        // A format without decimals takes no mark, except the USA style, whose text is written
        // with two decimals regardless.
        if (!usa && format.decimals < 1) return false;
        return !text.contains(QChar(mark));
    }
    if (character == 'e' || character == 'E') return NumberFormatCode(format) == NUMBER_MATH;
    // Backspace arrives as a character and has to pass, or the user could not delete with it.
    return character == 8;
}

LResult CNumeric::OnChar(WParam character, LParam flags) {
    CPR_FIELD *f = field();
    if (character == '\t') {
        if (f && InCanvasOfPlainWindow()) {
            f->keyInProgress = 9;
            if (GetKeyState(VK_SHIFT) & 0x8000)
                f->FocusPrevious();
            else
                f->FocusNext();
            // The field is fetched again after the focus has moved, so the reset reaches only a
            // field this control still has.
            if (field()) field()->keyInProgress = 0;
        }
        return 0;
    }
    if (character == '\r') {
        if (!f) return 0;
        f->keyInProgress = 13;
        f->OnEnterKey();
        if (field()) field()->keyInProgress = 0;
        // Enter is not passed on, since a multi-line edit could take it as a line break.
        return 0;
    }
    if (character == 27) {
        if (f && InCanvasOfPlainWindow()) {
            // The hooks that OnSetFocus installed are removed before the in-place edit ends.
            CPR_FIELD::RemoveInputHooks();
            EndInPlaceEdit(f->canvasObject);
        }
        return 0;
    }
    bool silent = false;
    if (!AcceptsCharacter(character, silent)) {
        if (!silent) MessageBeep(0xFFFFFFFF);
        return 0;
    }
    return FieldControl::OnChar(character, flags);
}
