// The group box field control. On the themed system class a transparent field draws its own
// rounded frame so that the page shows through; elsewhere it is the plain group box and the
// field stops counting as transparent. Mouse input always passes to what lies below.
#pragma once

#include "fields/field_control.h"

struct DrawItemInfo;

class CGroupBox : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    void DrawItem(const DrawItemInfo &item);

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    bool CancelsOnEscape() const override { return false; }
};
