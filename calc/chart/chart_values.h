// Numbers to pixels. Values reach the drawing as doubles of any size; every conversion to an
// int goes through these, which bound the result so that no conversion is undefined.
#pragma once

// The largest magnitude of a chart value; larger ones, and infinities, are taken as this.
constexpr double CHART_VALUE_LIMIT = 1e300;
// The largest magnitude of a pixel coordinate.
constexpr int CHART_PIXEL_LIMIT = 1000000;

// A value as the chart computes with it: finite and within the limit, NaN as 0.
double ChartClampValue(double value);
// trunc(x) and rnd(x) = trunc(x + 0.5), bounded to the pixel limit; NaN gives 0.
int ChartTrunc(double x);
int ChartRound(double x);
