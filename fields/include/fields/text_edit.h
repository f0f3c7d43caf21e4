// The text field control: an edit of one or several lines that may scroll, be read-only or
// hide its characters, limit its length and move on when full, and that takes the script's
// selection, insertion and formatting verbs. It is also the in-place editor of a text field
// drawn on a canvas, whose object it hands the text to.
#pragma once

#include "fields/field_control.h"

class CTextEdit : public FieldControl {
public:
    using FieldControl::FieldControl;
    // A validation of this control's field ends with it.
    ~CTextEdit() override;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // The canvas object showing the field takes the control's text.
    virtual void StoreText();
    // The control takes the font and the text of the canvas object showing the field.
    virtual void LoadObjectText();

protected:
    LResult OnChar(WParam character, LParam flags) override;
    LResult OnChildNotify(int code) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    // The verbs of a char message; -1 when the text is none of them.
    int ApplyVerb(const char *text);
    // Tab stops every columns average characters; false below 2.
    bool SetTabStops(int columns);
    void ShowText(const char *text);

private:
    bool typed_ = false;
};

// The style bits of a text or numeric field's "border" word; 0 for a word it does not know.
int TextFieldBorderStyle(const char *word);
