// Painting field objects: the route by field record and control, the dispatcher over the
// painters of each field type, the plain text field, the field border, the button face and
// the border of image objects. Painters draw only; they never make or move a control.
#pragma once

#include "platform/gui/draw_types.h"

#include <QString>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct CPR_FIELD;
class DrawContext;

void PaintFieldObject(CPR_WIN *window, GpkObject *object);
// By the object's field type; types without a painter draw nothing.
void PaintField(CPR_WIN *window, DrawContext *dc, GpkObject *object);

// What a plain text field draws: the text as shown, the DrawText flags and the colour.
struct PlainTextLook {
    QString text;
    std::uint32_t flags = 0;
    ColorRef color = 0;
};
PlainTextLook PlainTextFieldLook(const GpkObject *object, const CPR_FIELD &field);
void PaintPlainTextField(CPR_WIN *window, GpkObject *object, DrawContext *dc);
// DrawText into a context: the laid-out lines in the text colour, clipped to the rectangle;
// `drawn` gets the text as drawn (shortened by the ellipsis flags).
void DrawTextInContext(DrawContext *dc, const QString &text, const EdgeRect &rect,
                       std::uint32_t flags, QString *drawn = nullptr);

// The page background colour on the main canvas side, the button face colour elsewhere.
ColorRef FieldFaceColor(const CPR_WIN *window, const GpkObject *object);
void PaintFieldBorder(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                      const EdgeRect &rect);
void DrawButtonFace(CPR_WIN *window, DrawContext *dc, const EdgeRect &rect, bool pressed,
                    const GpkObject *object, bool with_frame);
void PaintImageObjectBorder(CPR_WIN *window, DrawContext *dc, const GpkObject *object);
