// The table-layout element dispatcher: one element stands for an area of a cluster (a form
// field, a Flash or media embed, a live text or a picture of the area), and the rest of the
// area is cut into four parts around it and dispatched the same way, so that the records of a
// cluster never overlap.
#pragma once

#include "htmlgen/zarn_htmls.h"

class PageContext;
struct GpkObject;

// Appends the area's records to the context's element list; always 0.
int WriteElementClassic(PageContext &context, GpkObject *head, const HtmlRect &area);
