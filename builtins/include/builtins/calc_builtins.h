// The calc built-ins: scripts read and write the cells of a calc field, move its current cell
// and selection, colour and size its cells, turn the sheet to and from a frame, and copy,
// cut, delete, paste and undo blocks of cells through the clipboard as tab-separated text.
// The field is the first calc field attached to the script object given first. The arguments
// arrive last script argument first.
#pragma once

class CTableDoc;
struct CPR_FIELD;
struct Symbol;

// Clipboard operations on a calc field; 1 done, 0 when there is no calc field or the
// clipboard cannot be used. Modes of the copy.
enum : int { CALC_COPY_DELETE = 1, CALC_COPY_CUT = 2, CALC_COPY_COPY = 3, CALC_COPY_PASTE = 4 };
int CalcCopyCells(Symbol *object, int mode);
int CalcPasteCells(Symbol *object);
int CalcUndoCells(Symbol *object);
// The paste of a clipboard text (the engine's bytes) from the selection's first cell on,
// recorded for undo; what CalcPasteCells does with the clipboard's text.
void PasteCellText(CTableDoc *document, const char *text);

Symbol *bi_calc_get_area(Symbol *object);
Symbol *bi_calc_clear(Symbol *object);
Symbol *bi_calc_copy(Symbol *object);
Symbol *bi_calc_cut(Symbol *object);
Symbol *bi_calc_paste(Symbol *object);
Symbol *bi_calc_undo(Symbol *object);
Symbol *bi_calc_delete(Symbol *object);

Symbol *bi_calc_cell_name(Symbol *column, Symbol *row);
Symbol *bi_calc_to(Symbol *frame, Symbol *object);
Symbol *bi_calc_set_area(Symbol *text, Symbol *object);
Symbol *bi_calc_from(Symbol *unused, Symbol *object);

Symbol *bi_calc_set_current(Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_get_current(Symbol *column_variable, Symbol *row_variable, Symbol *object);
Symbol *bi_calc_move_current(Symbol *n, Symbol *direction, Symbol *object);
Symbol *bi_calc_get_value(Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_get_bgc(Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_arrange_color(Symbol *mode, Symbol *block, Symbol *object);
Symbol *bi_calc_set_attr(Symbol *block, Symbol *attribute, Symbol *object);
Symbol *bi_calc_get_size(Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_edit(Symbol *column, Symbol *row, Symbol *object);

Symbol *bi_calc_set_value(Symbol *value, Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_set_bgc(Symbol *colour, Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_set_txc(Symbol *colour, Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_str(Symbol *text, Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_set_size(Symbol *size, Symbol *column, Symbol *row, Symbol *object);
Symbol *bi_calc_get_attr(Symbol *column, Symbol *row, Symbol *attribute, Symbol *object);
