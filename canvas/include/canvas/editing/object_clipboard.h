// The canvas object clipboard: the selection written as a block of object records under a
// private clipboard type, pasted back (once, or several times in a row) as new objects with
// their groups, and the cut, copy and paste commands. Records carry no addresses: a paste
// rebuilds each object from its record and its definition, and only the process that wrote a
// block pastes it (a second private entry holds that process's token). One selected text goes
// along as plain text, one selected picture as an image.
#pragma once

#include <QByteArray>

struct CPR_WIN;

// The entry beside the block that names the process which wrote it.
extern const char *const PROCESS_TOKEN_MIME;
// Offset of the group key in a record: -1 for an object copied on its own.
constexpr int RECORD_GROUP_KEY_AT = 260;

// The selection's block: count, window identity, records, then one name per record.
QByteArray WriteObjectBlock(CPR_WIN *window);
void CopyObjectsToClipboard(CPR_WIN *window);
// The objects of a block made in the window and selected; the number made. A block whose
// sizes do not add up pastes nothing.
int PasteObjectBlock(CPR_WIN *window, const QByteArray &block);
void PasteObjectsFromClipboard(CPR_WIN *window);
// Each record pasted `copies` times in a row, each after the last by the gap (and by its
// width or height with add_size).
void PasteObjectCopies(CPR_WIN *window, int copies, int gap, int horizontal, int add_size);
// The block the clipboard holds when this process wrote it; empty otherwise.
QByteArray OwnClipboardBlock();
// Forgets the area window when it is this one (its canvas is cleared or closed).
void ForgetAreaWindow(CPR_WIN *window);
// The edit commands: a focused edit control takes them; else a canvas window's selection is
// copied, cut (deleted as one undo step) or pasted.
void CopySelectionOrEdit(CPR_WIN *window);
void CutSelectionOrEdit(CPR_WIN *window);
void PasteSelectionOrEdit(CPR_WIN *window);
// Every selected object and member of a selected group deleted as one undo step (marked cut
// when asked); the number deleted.
int DeleteSelectedObjects(CPR_WIN *window, bool mark_cut);
// Cut, copy and paste of the editing hooks.
void InstallObjectClipboard();
