/*
 * Hands out one shared array of six doubles, zero until written.
 */
#include "image/color_tune_state.h"

double *CurrentChromaticities() {
    static double values[6] = {};
    return values;
}
