// The program's services to the HTML generator about a page: the size of the window's view,
// its background colour, and the fills of the page and its objects written as pictures.
#include "app/windows/cpr_win.h"
#include "canvas/texture_fills.h"
#include "htmlgen/host_exports.h"
#include "platform/gui/draw_types.h"
#include "records/layout_box.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <cstring>
#include <optional>
#include <string>

namespace {

// An empty rectangle stands for the whole fill.
std::optional<EdgeRect> edge_rect_of(const HostRect *rect) {
    if (!rect || (rect->left == rect->right && rect->top == rect->bottom)) return std::nullopt;
    return EdgeRect{rect->left, rect->top, rect->right, rect->bottom};
}

} // namespace

extern "C" bool HtmlGetViewClientRect(const CPR_WIN *window, HostRect *rect) {
    if (!window || !window->view || !rect) return false;
    // A scrolled view's client is its viewport, without the scroll bars.
    auto *scrolled = qobject_cast<QAbstractScrollArea *>(window->view);
    const QSize client = scrolled ? scrolled->viewport()->size() : window->view->size();
    *rect = {0, 0, client.width(), client.height()};
    return true;
}

extern "C" std::uint32_t HtmlGetWindowBackground(const CPR_WIN *window) {
    return window && window->layoutBox ? window->layoutBox->background : 0xFFFFFF;
}

extern "C" int HtmlTextureKind(const CTextureObject *fill) {
    return fill ? fill->GetKind() : FILL_UNUSABLE;
}

extern "C" int HtmlGradientAngle(const CTextureObject *fill) {
    auto *gradient = dynamic_cast<const CTextureGradient *>(fill);
    return gradient ? gradient->angle() : 0;
}

extern "C" bool HtmlTextureExportName(const CTextureObject *fill, const HostRect *rect,
                                      int *page_specific, char *name, int size) {
    if (!fill || !name || size <= 0) return false;
    const std::optional<EdgeRect> edge = edge_rect_of(rect);
    bool must_write = true;
    const std::optional<std::string> proposed =
        fill->GetExportName(edge ? &*edge : nullptr, &must_write);
    if (!proposed || proposed->size() >= std::size_t(size)) return false;
    std::memcpy(name, proposed->c_str(), proposed->size() + 1);
    // A fill whose own file can be copied serves every page.
    if (page_specific && !must_write) *page_specific = 0;
    return true;
}

extern "C" bool HtmlTextureExportImage(const CTextureObject *fill, const char *file,
                                       const HostRect *rect) {
    if (!fill || !file) return false;
    const std::optional<EdgeRect> edge = edge_rect_of(rect);
    return fill->ExportImage(file, edge ? &*edge : nullptr) != 0;
}
