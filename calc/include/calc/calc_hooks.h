// The calc layer's entries for the tables through which the field layer reaches a calc
// field: its document made and freed with the field, its frame made as the field's control,
// the messages sent to it, the new values of variables its cells show, and its grid view with
// the cell under a point. The program's start-up installs them.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_FIELD;
class QWidget;
struct Symbol;

void MakeCalcOfField(CPR_FIELD *field, Symbol *definition);
void FreeCalcOfField(CPR_FIELD *field);
int MakeCalcFrameOfField(CPR_FIELD *field, QWidget *parent, int x, int y, int width);
int CalcMessageOfField(CPR_FIELD *field, Symbol *message);
void SetCalcCellValue(void *calc_document, std::uint32_t key, Symbol *value, int column, int row);
QWidget *CalcGridViewOfField(const CPR_FIELD *field);
bool CalcCellAtScreenPoint(const CPR_FIELD *field, QPoint screen, int *column, int *row);
