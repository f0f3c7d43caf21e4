/*
 * Keeps two limits apart: the digit limit sets what can be typed, and the arrow range sets where a
 * step may land.
 */
#include "browser/options/number_field.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kMaxDigits = 9; // the field's numbers stay within an int

// Digit counts are clamped to 1 to 9, so 3 gives 999 and 0 gives 9.
int LargestOfDigits(int digits) {
    int largest = 0;
    for (int i = 0; i < std::clamp(digits, 1, kMaxDigits); ++i)
        largest = largest * 10 + 9;
    return largest;
}

} // namespace

int DecimalDigits(int value) {
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

NumberField::NumberField(QWidget *parent) : QSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    SetDigitLimit(kMaxDigits);
}

void NumberField::SetArrowRange(int low, int high) {
    m_low = low;
    // Raising high to low keeps the pair in order, which std::clamp in stepBy requires.
    m_high = std::max(low, high);
}

void NumberField::SetDigitLimit(int digits) {
    setRange(0, LargestOfDigits(digits));
    lineEdit()->setMaxLength(std::clamp(digits, 1, kMaxDigits));
}

bool NumberField::Number(int &value) const {
    bool ok = false;
    const int number = lineEdit()->text().toInt(&ok);
    // The caller's value stays untouched on failure; NumberOrZero relies on that only through its
    // own zero.
    if (ok) value = number;
    return ok;
}

int NumberField::NumberOrZero() const {
    int value = 0;
    return Number(value) ? value : 0;
}

void NumberField::SetNumber(int value) {
    setValue(value);
    // The same value again still shows its digits in a field the user emptied.
    lineEdit()->setText(QString::number(value));
}

void NumberField::stepBy(int steps) {
    // An empty field steps from 0. With arrows limited to 1 to 500, a typed 999 steps down to 500,
    // not 998.
    SetNumber(std::clamp(NumberOrZero() + steps, m_low, m_high));
    selectAll();
}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const {
    const int now = NumberOrZero();
    StepEnabled enabled = StepNone;
    if (now < m_high) enabled |= StepUpEnabled;
    if (now > m_low) enabled |= StepDownEnabled;
    return enabled;
}
