// One value the chart shows: a named symbol by reference, checked against the symbol index
// whenever it is read, or an owned copy of anything else.
#pragma once

#include <cstdint>

struct Symbol;

class ChartCell {
public:
    ChartCell() = default;
    ~ChartCell() { clear(); }
    ChartCell(const ChartCell &) = delete;
    ChartCell &operator=(const ChartCell &) = delete;

    void set(Symbol *value);
    void clear();
    // The value, or null when empty or when the named symbol has gone.
    Symbol *get() const;
    // The named symbol kept by reference, or null.
    Symbol *named() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    Symbol *named_ = nullptr;
    std::uint32_t number_ = 0;
    Symbol *copy_ = nullptr;
};
