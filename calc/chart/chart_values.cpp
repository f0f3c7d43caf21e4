// The value table and value range the layout and every drawer build, and the bounded
// conversions of values to pixels.
#include "calc/chart/chart_values.h"

#include "calc/chart/chart_field.h"

#include "engine/kelgen.h"

#include <cmath>

double ChartClampValue(double value) {
    // NaN fails both comparisons below and would pass through unchanged.
    if (std::isnan(value)) return 0.0;
    if (value > CHART_VALUE_LIMIT) return CHART_VALUE_LIMIT;
    if (value < -CHART_VALUE_LIMIT) return -CHART_VALUE_LIMIT;
    return value;
}

// Converting NaN or a double outside the range of int is undefined, so those cases are settled
// before the cast.
int ChartTrunc(double x) {
    if (std::isnan(x)) return 0;
    if (x >= CHART_PIXEL_LIMIT) return CHART_PIXEL_LIMIT;
    if (x <= -CHART_PIXEL_LIMIT) return -CHART_PIXEL_LIMIT;
    return int(x);
}

int ChartRound(double x) {
    return ChartTrunc(x + 0.5);
}

// Cells that are empty or hold neither an int nor a float become 0. Entries beyond the counts are
// left untouched, so readers must stop at the same bounds.
void CChartField::FillValueTable(ChartTable &table) const {
    for (int r = 0; r < categoryCount && r < CHART_CELLS; ++r)
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            Symbol *v = values[r][s].get();
            double number = 0.0;
            if (v && v->type == TYPE_INT)
                number = value_int(v);
            else if (v && v->type == TYPE_FLOAT)
                number = value_double(v);
            table[r][s] = ChartClampValue(number);
        }
}

void CChartField::GetValueRange(const ChartTable &table, double *largest, double *smallest) const {
    // Starting from 0 keeps zero inside the range: values from 5 to 9 give 0 and 9.
    double high = 0.0, low = 0.0;
    for (int r = 0; r < categoryCount && r < CHART_CELLS; ++r)
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s) {
            if (table[r][s] > high) high = table[r][s];
            if (table[r][s] < low) low = table[r][s];
        }
    *largest = high;
    *smallest = low;
}
