// Window messages reach scripts: a message text that names a script function calls it with
// the window's ten-value argument block; any other text runs as a window command.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct Symbol;

// Message kinds that fill the object argument.
enum : int { MESSAGE_NOTIFY = 0, MESSAGE_FIELD = 2, MESSAGE_MENU = 5 };

// The object is a field record (kind 2 and others), the window record itself, or for kind 5
// the menu definition object. The answer is a value the caller releases with free_value.
Symbol *DeliverWindowMessage(CPR_WIN *window, int x, int y, const char *text, int kind,
                             Symbol *value, void *object);
// Fills the window's argument block (window object, value, x, y, unknown, object, unknowns)
// and calls the function with copies of its temporaries; the nil symbol when the function's
// body cannot be loaded.
Symbol *CallWithEventArgs(CPR_WIN *window, Symbol *function, int x, int y, Symbol *value,
                          Symbol *object);
// 0 for a "no" answer, 2 for "unknown", 1 for any other logical; a text answer's result as a
// window command; 0 for anything else.
int SendWindowMessage(CPR_WIN *window, int x, int y, const char *text, int kind, Symbol *value,
                      void *object);

// 1 when the window is (or was already) marked closed, 0 when its script refused.
int MarkWindowClosed(CPR_WIN *window);
// Marks the window closed and takes it off the screen; 0 when refused.
int CloseWindowRecord(CPR_WIN *window);

// 1 begins the wait cursor, anything else ends it.
void SetWaitCursor(int code);
// Runs one statement from the console input (the line the console view delivered, and the
// lines after it while the statement is open) under the wait cursor; aborts end the
// statement only.
void RunConsoleStatement();
// Position of a text cell: 1, or 0 without a window.
int CellToPixel(const CPR_WIN *window, int column, int row, int *x, int *y);
// The text as UTF-16 with its terminator; the bytes written.
int DialogTemplateText(char16_t *destination, const char *text);

// The window of the message being delivered, and whether a window waits to be closed.
extern CPR_WIN *CurrentMessageWindow;
extern int WindowClosePending;

// Sends a text to a script object as the built-in that talks to objects does; installed by
// the built-ins. Without one, radio groups only keep their slot.
using ObjectMessageSender = void (*)(Symbol *object, const char *text);
void SetObjectMessageSender(ObjectMessageSender sender);
// Sends the text through the installed sender; nothing without one.
void SendObjectMessage(Symbol *object, const char *text);

// Calls the function with the window's argument block as it stands (copies of its
// temporaries); the block owns every temporary in it.
Symbol *CallWithBlock(CPR_WIN *window, Symbol *function);
// Frees the temporaries of the window's argument block.
void ReleaseEventArgs(CPR_WIN *window);
