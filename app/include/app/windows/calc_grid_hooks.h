// The grid view of a calc field lives in the calc layer above: the shell finds a calc field by
// its grid view, and a list dropped on the grid asks for the cell under the release. The
// program installs the table at start-up.
#pragma once

#include <QPoint>

struct CPR_FIELD;
class QWidget;

struct CalcGridHooks {
    // The field's grid view, or null while it has none.
    QWidget *(*gridView)(const CPR_FIELD *field);
    // True with the column and row under a screen point of the field's grid view (-1 beyond
    // the last column or row); false while the field has no grid view.
    bool (*cellAtPoint)(const CPR_FIELD *field, QPoint screen, int *column, int *row);
};
void SetCalcGridHooks(CalcGridHooks hooks);
void CompleteCalcGridHooks(CalcGridHooks &hooks);

QWidget *CalcGridViewOf(const CPR_FIELD *field);
bool CalcCellAtPoint(const CPR_FIELD *field, QPoint screen, int *column, int *row);
