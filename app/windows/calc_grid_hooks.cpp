/*
 * Forwards two grid queries to a replaceable table of hooks, which passes through the same
 * completion step at start and at every replacement.
 */
#include "app/windows/calc_grid_hooks.h"

#include "platform/base/hook_defaults.h"

namespace {
CalcGridHooks grid_hooks = Completed(CalcGridHooks{}, CompleteCalcGridHooks);
} // namespace

void CompleteCalcGridHooks(CalcGridHooks &hooks) {
    FillMissingHook<"CalcGridHooks.gridView">(hooks.gridView);
    FillMissingHook<"CalcGridHooks.cellAtPoint">(hooks.cellAtPoint);
}

// Replaces the whole table: a hook missing here does not keep its earlier function.
void SetCalcGridHooks(CalcGridHooks hooks) {
    grid_hooks = Completed(hooks, CompleteCalcGridHooks);
}

QWidget *CalcGridViewOf(const CPR_FIELD *field) {
    return grid_hooks.gridView(field);
}

bool CalcCellAtPoint(const CPR_FIELD *field, QPoint screen, int *column, int *row) {
    return grid_hooks.cellAtPoint(field, screen, column, row);
}
