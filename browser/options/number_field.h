// A digits-only number field with its up-down arrows, as an edit with an up-down buddy: the
// field takes any number of up to its digit limit (so that a check can refuse one out of
// range), while the arrows step only within their own range.
#pragma once

#include <QSpinBox>

class NumberField : public QSpinBox {
public:
    explicit NumberField(QWidget *parent = nullptr);

    void SetArrowRange(int low, int high);
    void SetDigitLimit(int digits);
    // The number in the field; false when it holds none.
    bool Number(int &value) const;
    int NumberOrZero() const;
    void SetNumber(int value);

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    int m_low = 0, m_high = 0;
};

// The number of decimal digits of a positive number.
int DecimalDigits(int value);
