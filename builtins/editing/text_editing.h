// Clipboard, delete, undo and redo for whatever text editor holds the keyboard focus, and
// what a window's editor can do now, so that a script can enable its Edit menu. Pasting
// canvas objects into a text inserts their definition names. The imaging library's filter
// lists for the file dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Symbol;
class QWidget;

// Which of undo and redo a plain edit offers next: its undo buffer is taken as one level that
// undoes and redoes in turn.
enum class PlainEditUndo { undo_next, redo_next };
PlainEditUndo PlainEditUndoState();
// The canvas's in-place editor sets undo next whenever it starts.
void SetPlainEditUndoState(PlainEditUndo state);

// The window that takes the edit operations for a focus window; null for none.
QWidget *FindTextEditTarget(QWidget *focus);

// The definition names of a canvas object block (u32 count, u32 source window, the object
// records of 272 bytes, then one NUL-ended name per object), "," after each name that is not
// empty and that more names follow, at most 1024 bytes; "" for a block that is cut short.
std::string CanvasObjectNames(std::string_view block);

// A filter list (strings each ended by a zero, the list by an empty one) as one text: each
// string's end becomes "|" and the list's end one more, so A and B give "A|B||"; "" for an
// empty list; at most 2047 characters.
std::string FilterListText(std::string_view list);

Symbol *bi_text_cut();
Symbol *bi_text_copy();
Symbol *bi_text_paste();
Symbol *bi_text_delete();
Symbol *bi_text_undo();
Symbol *bi_text_redo();
Symbol *bi_can_undo(Symbol *window);
Symbol *bi_can_redo(Symbol *window);
Symbol *bi_can_paste(Symbol *window);
Symbol *bi_can_text_paste(Symbol *window);
// The import and export filter lists as shared char constants.
Symbol *bi_image_filters();
Symbol *bi_image_export_filters();
// A command ("input" focuses the in-place editor) and a query for the text element that a
// design-mode canvas edits in place, arguments last first; unknown without one.
Symbol *bi_text_put(Symbol *command, Symbol *window);
Symbol *bi_text_get(Symbol *query, Symbol *window);
