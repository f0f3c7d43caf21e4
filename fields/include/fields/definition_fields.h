// The fields a window definition lists, made by the field layer for the definition reader.
#pragma once

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

// A listed field of the window for the object, its attributes parsed against the window's
// layout box.
CPR_FIELD *MakeDefinitionField(CPR_WIN *window, Symbol *object);
// Lets the definition reader make its fields, toolbars and panel fields through the field
// layer, and the window's teardown take them down again.
void InstallDefinitionFieldMaker();
