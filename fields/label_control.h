// The label field control of dialog-kind windows: an owner-drawn button that keeps the label
// text, takes new texts and fonts from scripts, sends a field event when clicked, and shows
// the hotspot cursor over hot-area labels.
#pragma once

#include "fields/field_control.h"

#include <string>

// The subtype of hot-area labels.
constexpr std::int32_t LABEL_SUBTYPE_HOTSPOT = 0xFFF1;

class CLabel : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    const std::string &labelText() const { return text_; }

protected:
    LResult OnChildNotify(int code) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    // Labels take no characters of their own: the base's handling only.
    LResult OnChar(WParam character, LParam flags) override;

private:
    void DrawItem(const struct DrawItemInfo &item);
    std::string text_;
};
