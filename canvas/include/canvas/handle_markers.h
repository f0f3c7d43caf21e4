// The square markers drawn centred on the handles of selected objects: the handle marker
// (9 x 9) and the large handle marker (11 x 11), each in a normal and a selected form, the
// rotation marker (14 x 14) and the vertex (9 x 9), start and end (11 x 11) markers of line
// paths, from the program's resource pack. Pure green in them stays transparent.
#pragma once

#include <QPoint>

class DrawContext;

void DrawHandleMarker(DrawContext *dc, QPoint centre, bool selected);
void DrawLargeHandleMarker(DrawContext *dc, QPoint centre, bool selected);
void DrawRotationMarker(DrawContext *dc, QPoint centre);
void DrawVertexMarker(DrawContext *dc, QPoint centre);
// which: 1 the start point, 0 the end point; any other value draws nothing.
void DrawEndpointMarker(DrawContext *dc, QPoint centre, int which);
