// Applying a definition's attributes to a graphic object (style class, colours, line, font,
// transparency, padding, visibility, share, track and lock, fill, border and drop shadow), or
// without an object to the window's page and current drawing style.
#pragma once

struct CPR_WIN;
struct GpkObject;
struct Symbol;

// Messages built from slot values hold at most this many characters; longer ones are not
// sent.
constexpr int ATTRIBUTE_MESSAGE_LIMIT = 511;

void ApplyDefinitionAttributes(CPR_WIN *window, Symbol *definition, GpkObject *object);
void ApplyShadowFromDefinition(CPR_WIN *window, Symbol *definition, GpkObject *object);
void RedrawObjectText(CPR_WIN *window, GpkObject *object);

// Object messages ("track yes", "border sunk", "background name", "shadow yes", ...), applied
// by the object verbs (canvas/object_messages.h); 1 when applied. A test may put a handler of
// its own in their place; null gives them back.
using ObjectMessageHandler = int (*)(CPR_WIN *window, GpkObject *object, const char *text,
                                     int write_back);
void SetObjectMessageHandler(ObjectMessageHandler handler);
int SendGpkMess(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
