// Typing on a canvas: an edit control opened over the text's rectangle whose text, when the
// editing ends, becomes a new text object or the new text of the edited one. And the new
// objects of the drawing tools that are not dragged out in one stroke: polygons and curves
// collected click by click, and fields with a fresh definition.
#pragma once

#include <QPoint>

#include <ctime>
#include <vector>

class QWidget;
struct CPR_WIN;
struct Font;
struct GpkObject;
struct Symbol;

// Opens the editor over the rectangle (view pixels) with the initial text (or none), for the
// edited object (or new text); nothing without a font or on a dialog view.
void BeginTextEditing(CPR_WIN *window, const char *text, int left, int top, int right, int bottom,
                      int caller_word, GpkObject *object, const Font *font);
// The widget of the window's open in-place editor (the plain editor, or the HTML view of an
// edited HTML text object), null for none.
QWidget *InPlaceEditorWidget(const CPR_WIN *window);
// The edit rectangle's least size for a font of that average character width and height;
// double-byte interfaces leave room for eight characters.
int LeastEditWidth(int average_width);

// The field type the field tool draws, 0 for none.
int FieldToolType(const CPR_WIN *window);
// The three letters that start a new field definition's name, and the type's name.
const char *FieldDefinitionPrefix(int field_type);
const char *FieldTypeName(int field_type);
// A new char variable named by the prefix and the time ("%H%M%S"), a second later for each
// name already taken.
Symbol *NewFieldDefinition(int field_type);
Symbol *NewFieldDefinitionAt(int field_type, std::time_t when);
// The field object of the field tool's type on the rectangle (page units).
void NewFieldObjectFromTool(CPR_WIN *window, Symbol *definition, int x, int y, int width,
                            int height);

// The clicked points of a polygon or curve (view pixels). Any number of points is kept.
void StartPointCollection(CPR_WIN *window);
int AddCollectedPoint(CPR_WIN *window, QPoint point);
const std::vector<QPoint> &CollectedPoints(const CPR_WIN *window);
// Makes the polygon or curve of the window's tool and selects it unless in paint mode.
void FinishPointCollection(CPR_WIN *window);
void CancelPointCollection(CPR_WIN *window);
