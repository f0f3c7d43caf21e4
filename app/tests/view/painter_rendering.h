// A canvas page as the object painter paints it on its own, for comparing with what a view
// shows: the paper, then every object, into an image of the page's zoomed size.
#pragma once

#include "app/windows/cpr_win.h"
#include "fields/object_painter.h"
#include "records/gpk_records.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>

inline QImage PainterRendering(CPR_WIN &window, QWidget *view, int page_width, int page_height,
                               ColorRef paper) {
    const int w = window.ScaleX(page_width), h = window.ScaleY(page_height);
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, w, h);
    dc->selectBitmap(bitmap);
    dc->fillRect({0, 0, w, h}, solid_brush(paper));
    window.UseOutsideDC(dc.get(), view);
    const std::int32_t page[4] = {0, 0, w, h};
    std::copy(page, page + 4, window.pageRect);
    for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
        PaintObject(&window, o);
    window.ReturnOutsideDC(view);
    dc->flush();
    return bitmap->image().convertToFormat(QImage::Format_RGB32);
}
