// Pages of PostScript, EPS and PDF files drawn by the renderer program "grisant" beside the
// program. The files are untrusted: each page is drawn in a child process of its own, in the
// interpreter's safe mode with a private temporary folder, so a file reads nothing but itself,
// writes nothing that outlives the page, and a file that never ends is killed on a cancel or
// after a bound.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QSize>

#include <string>
#include <utility>

// True when the renderer program is there; idempotent.
bool LoadGhostscriptFilter();
void FreeGhostscriptFilter();
// 1 ends every render running now; later renders are not affected.
void CancelGhostscriptRendering(int flag);
// The flag last set, cleared when a render starts; -1 while the renderer is not loaded.
int GetGhostscriptCancelState();

// `source` fitted into `bounds`; a source that fits keeps its size unless `zoom`; sides of 1 or
// less become 2.
QSize FitImageSize(const QSize &source, const QSize &bounds, bool zoom);

struct PostscriptRequest {
    explicit PostscriptRequest(std::string file, int page_ = 0, bool natural = false)
        : path(std::move(file)), page(page_), keepNaturalSize(natural) {}

    std::string path;
    int page = 0; // from 0
    // The page a point to a pixel, else at the resolution that draws its bounding box at screen
    // resolution fitted into `largeSize`.
    bool keepNaturalSize = false;
    QSize largeSize{144, 108};
    bool zoom = true;
    // Set by a caller that shrinks the picture into this size at once: a page drawn at its own
    // size then skips the renderer's smoothing, which the shrink gives (several times faster),
    // unless it fits in this size.
    QSize shrunkInto;
};

// True when `bitmap` holds the page, 24 bits; `rendered` is its size.
bool LoadPostscriptImage(KitBitmap &bitmap, const PostscriptRequest &request, QSize &rendered);
