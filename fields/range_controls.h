// The slider (a scroll bar) and track bar (with optional tick marks) field controls: both
// choose a whole number in the field's range, report each completed move with the new
// position, update the bound variable after the procedure's answer, and take messages that
// set the position, the range and the step.
#pragma once

#include "fields/field_control.h"

class RangeControl : public FieldControl {
public:
    using FieldControl::FieldControl;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    virtual int GetPosition() const = 0;

protected:
    // The move of a reflected scroll message: true with the position to report.
    virtual bool PositionAfterMove(int code, int thumb, bool vertical, int &position) = 0;
    virtual void SetControlPosition(int position) = 0;
    // The field's range and the position at its low end, to the control.
    virtual void ApplyRange() = 0;
    virtual void ApplyStep() {}
    virtual bool HandleOwnVerb(const char *text) {
        (void)text;
        return false;
    }
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    int Low() const;
    int High() const;
    int Step() const; // the field's "dec", a signed 16-bit number

private:
    void ReportMove(int position);
};

class CSlider : public RangeControl {
public:
    using RangeControl::RangeControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int GetPosition() const override;

protected:
    bool PositionAfterMove(int code, int thumb, bool vertical, int &position) override;
    void SetControlPosition(int position) override;
    void ApplyRange() override;
};

class CTrackBar : public RangeControl {
public:
    using RangeControl::RangeControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int GetPosition() const override;

protected:
    bool PositionAfterMove(int code, int thumb, bool vertical, int &position) override;
    void SetControlPosition(int position) override;
    void ApplyRange() override;
    void ApplyStep() override;
    bool HandleOwnVerb(const char *text) override;

private:
    bool ticks_ = true;
    int frequency_ = 10;
};
