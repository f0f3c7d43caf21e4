// The painters of the field types: the look of each kind of control drawn into a context, on a
// design canvas and when printing or exporting (then with the control's content where a live
// control can tell it). They draw at the field form of the object's device rectangle.
#pragma once

#include "platform/gui/draw_types.h"

#include <QString>

#include <cstdint>

struct CPR_WIN;
struct CPR_FIELD;
struct GpkObject;
class DrawContext;

void PaintButtonField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintImageButtonField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintImageField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintCheckBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintRadioBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintMovieField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintHotAreaField(CPR_WIN *window, DrawContext *dc, GpkObject *object);

// A scroll bar: vertical when narrower than high.
void DrawScrollBarLook(DrawContext *dc, const EdgeRect &rect);
void PaintSliderField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintTrackBarField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintListField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintComboField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintSimpleComboField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintDropDownComboField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintDropDownListField(CPR_WIN *window, DrawContext *dc, GpkObject *object, bool with_caption);
void PaintMenuField(CPR_WIN *window, DrawContext *dc, GpkObject *object);

void PaintTextField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
// What a printed text or numeric field draws of its value in the box.
struct PlainTextLook;
PlainTextLook PrintedTextFieldLook(const GpkObject *object, const EdgeRect &box);
// The label's DrawText format: wrapped when the text holds a line feed, else one centred line;
// alignment 1 centres it, 2 puts it right.
std::uint32_t LabelTextFormat(const QString &text, int alignment);
// From the object alone, from its field record (from_field), or for a given field (the label
// control's own drawing).
void PaintLabelField(CPR_WIN *window, DrawContext *dc, GpkObject *object, const CPR_FIELD *field,
                     bool from_field);
void PaintGroupBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintTreeField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintListViewField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintChartField(CPR_WIN *window, DrawContext *dc, GpkObject *object);
void PaintCalcField(CPR_WIN *window, DrawContext *dc, GpkObject *object);

// The band name shown for a report band key, in the system language's column; null for a
// name that is no key.
const char *ReportBandDisplayName(const char *name);
void PaintContainerField(CPR_WIN *window, DrawContext *dc, GpkObject *object);

// Installs every painter above under its field type, and the label and container painters
// of the field objects with live records.
void InstallFieldTypePainters();
