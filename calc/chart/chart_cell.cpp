#include "calc/chart/chart_cell.h"

#include "engine/script_values.h"

#include "engine/kelgen.h"

void ChartCell::set(Symbol *value) {
    clear();
    if (!value || value == nil_symbol()) return;
    if (value->storage == STORAGE_NAMED && value->number != 0) {
        named_ = value;
        number_ = value->number;
        return;
    }
    // Values of no plain type (a frame, a procedure) show as 0 and as no text alike.
    copy_ = copy_plain_value(value);
}

void ChartCell::clear() {
    if (copy_ && copy_ != MUSYM) free_value(copy_);
    copy_ = nullptr;
    named_ = nullptr;
    number_ = 0;
}

Symbol *ChartCell::get() const {
    if (named_) return symbol_of_number(number_) == named_ ? named_ : nullptr;
    return copy_;
}

Symbol *ChartCell::named() const {
    return named_ && symbol_of_number(number_) == named_ ? named_ : nullptr;
}
