// The numeric field control: an edit holding one number, shown in the field's number format,
// that lets through only the keys such a number may contain, shows the bare number while
// focused and hands the formatted text to its canvas object when in-place editing ends.
#pragma once

#include "fields/number_format.h"
#include "fields/text_edit.h"

#include <string>

struct CPR_FIELD;

// The number format of a numeric field.
NumberFormat NumberFormatOf(const CPR_FIELD *field);

class CNumeric : public CTextEdit {
public:
    using CTextEdit::CTextEdit;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    void StoreText() override;
    void LoadObjectText() override;
    // The field's number format.
    NumberFormat Format() const;
    // False while the last stored text could not be formatted.
    bool formatted() const { return formatted_; }

protected:
    LResult OnChar(WParam character, LParam flags) override;
    LResult OnChildNotify(int code) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    void OnSetFocus() override;

private:
    // Whether the key filter lets the character through; a refusal beeps unless silent.
    bool AcceptsCharacter(WParam character, bool &silent) const;
    bool InCanvasOfPlainWindow() const;

    bool formatted_ = true;
};
