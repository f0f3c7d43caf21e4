// The square markers drawn centred on the handles of selected objects: the handle marker
// (9 x 9) and the large handle marker (11 x 11), each in a normal and a selected form, from
// the program's resource pack. Pure green in them stays transparent.
#pragma once

#include <QPoint>

class DrawContext;

void DrawHandleMarker(DrawContext *dc, QPoint centre, bool selected);
void DrawLargeHandleMarker(DrawContext *dc, QPoint centre, bool selected);
