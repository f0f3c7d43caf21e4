// Stands in for the page transition effects until they join the view.
#include "app/canvas_view.h"

void CMeroCanvasView::RunPageEffect(DrawContext *, DrawContext *, const EdgeRect &) {}
