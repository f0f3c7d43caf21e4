// The radio button field control: a plain radio button that checks and unchecks itself only in
// answer to its reported clicks, the bound variable following the procedure's answer, and the
// arrow keys moving within its radio group.
#pragma once

#include "fields/check_box.h"

class CRadioButton : public CCheckBox {
public:
    using CCheckBox::CCheckBox;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int GetCheckState() const { return GetCheck(); }
    // The next click notification is reported again.
    void Arm() { armed_ = true; }

protected:
    LResult OnChildNotify(int code) override;
    bool OnKeyDown(int key) override;
    WindowStyle ButtonStyle() const override;

private:
    void ReportClick();

    bool armed_ = true;
    // Modeless dialogs notify every click twice; the second goes unreported.
    bool secondClick_ = false;
};
