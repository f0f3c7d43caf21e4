// Image objects: the messages that replace, clear or restore an object's picture, set its
// effects, turn, mirror, scale, crop and play it; the crop by a dragged handle; and the reader
// that builds an image object from its definition by replaying the saved messages.
#pragma once

struct CPR_WIN;
struct GpkObject;
struct SlotPacket;
struct Symbol;

// 1 when the text was an image verb that applied; 0 for other texts and object types, a
// missing or malformed argument, or a picture that cannot take it.
int HandleImageMessage(CPR_WIN *window, GpkObject *object, const char *text, int write_back);

// Handles: 0 top left, 1 bottom right, 2 bottom left, 3 top right, 4 top, 5 bottom, 6 left,
// 7 right.
enum : int {
    CROP_HANDLE_TOP_LEFT = 0,
    CROP_HANDLE_BOTTOM_RIGHT = 1,
    CROP_HANDLE_BOTTOM_LEFT = 2,
    CROP_HANDLE_TOP_RIGHT = 3,
    CROP_HANDLE_TOP = 4,
    CROP_HANDLE_BOTTOM = 5,
    CROP_HANDLE_LEFT = 6,
    CROP_HANDLE_RIGHT = 7,
};
// The handle goes to (x, y) and the picture's crop follows, so that what stays visible keeps
// its place; in design mode the crop goes into the definition. 0 without object, definition
// or picture.
int CropImageByHandle(CPR_WIN *window, GpkObject *object, int handle, int x, int y);

// Reads geometry, crop and name, makes the object and replays its picture's attributes.
void CreateImageFromDefinition(CPR_WIN *window, Symbol *definition, SlotPacket *slot);
