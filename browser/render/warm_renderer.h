// The renderer program kept running between PDF pages ("grisant --serve"), so that a page does
// not pay for the interpreter's start. It keeps the child's safety: the interpreter's safe
// mode, a private temporary folder (emptied after every page) as its working and temporary
// folder, one request at a time, and a kill on a cancel, a bound or a broken answer, after which
// the next request starts a new child.
#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Page `page` (from 0) of the PDF file at the absolute path `file`, drawn at `dpi`, smoothed or
// not; null when it could not be drawn, `cancelled` answered true while it was drawn, or it took
// longer than `longestMs`.
QImage RenderPdfPageWarm(const QString &program, const QString &file, double dpi, bool smooth,
                         int page, const std::function<bool()> &cancelled, int longestMs);
// Ends the child; the next request starts a new one.
void StopWarmRenderer();
