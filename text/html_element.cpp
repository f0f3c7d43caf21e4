// The HTML element's life: its view, loading, rendering and drawing, and entering and leaving
// in-place editing. Every wait for the document runs the event loop, which may end the edit,
// close the view or delete the element itself: after each wait the element checks that it is
// still alive, that the edit still belongs to the same window and that the view still exists.
#include "text/html_element.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing_seams.h"
#include "canvas/object_geometry.h"
#include "canvas/texture_fills.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/input_state.h"
#include "platform/gui/system_tables.h"
#include "platform/html/html_engine.h"
#include "records/gpk_records.h"
#include "text/html_host/html_view.h"
#include "text/html_readback.h"
#include "text/html_renderer.h"
#include "text/html_style_sheet.h"
#include "text/see_through_picture.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Shows a canvas object's HTML either as a picture rendered from its text or, during in-place
// editing, as a live view laid over the object. The first Draw creates a hidden view through
// BeginEdit; CommitEdit or an off-screen Draw loads the text, RenderImage makes the picture and
// drawRendered paints it. SetEditMode shows the view and, on leaving, reads text and size back
// into the object. Three flags steer this: htmlLoaded says that the text was loaded, styleDirty
// that the document's styles are outdated, changed that the picture is.
constexpr ColorRef HTML_PLACEHOLDER_COLOR = make_color(0x40, 0x00, 0x80);
constexpr std::uint32_t HTML_FILTER_FLAGS = 0x10000000;
constexpr int HTML_READY_INTERACTIVE = 3, HTML_READY_COMPLETE = 4;
constexpr std::uint32_t HTML_RESIZE_FLAGS = 0x7F8;

bool sees_through(const GpkObject *o) {
    return o->transparent || o->texture;
}

std::string utf8_of_ansi(const char *text) {
    if (!text) return {};
    // Every code page of the system language keeps the bytes below 0x80 as they are.
    const std::string_view bytes(text);
    // Plain ASCII is already valid UTF-8, so only text with higher bytes goes through the
    // conversion.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return std::string(bytes);
    return ansi_to_qstring(bytes).toStdString();
}

} // namespace

CI_Html::CI_Html(GpkObject *owner, char *text) : CI_String(owner, text) {}

CI_Html::~CI_Html() {
    *alive_ = false;
    if (renderedImage) Imaging().free(renderedImage);
    releaseView();
}

int *CI_Html::SetChanged(const int *value) {
    // The styles count as outdated too, so the next WriteStyleSheet sends them again.
    styleDirty = 1;
    return CElement::SetChanged(value);
}

CElement *CI_Html::Clone(GpkObject *new_owner) {
    // The copy gets its own text buffer but no view or picture from this element; it opens a view
    // of its own when first drawn.
    auto *copy = new CI_Html(new_owner, engine_text_copy(text));
    copy->justification = justification;
    copy->vertical = vertical;
    return copy;
}

int *CI_Html::SetText(const char *new_text, int reload) {
    int *flag = CElement::SetText(new_text, reload);
    // Only 1 loads the text into the document. Text read back from the document is set with 0,
    // since it is already there.
    if (reload == 1) LoadHtml();
    return flag;
}

void CI_Html::ReformatName() {
    if (!editView || !editView->engine()) return;
    const QVariant body = editView->engine()->glue(QStringLiteral("bodyText"), {});
    if (!body.isValid()) return;
    SetText(qstring_to_ansi(body.toString()).c_str(), 0);
}

void CI_Html::DrawHandles(DrawContext *dc, const ElementPoint *top_left,
                          const ElementPoint *bottom_right, std::uint8_t selected, int arg) {
    // The frame stands 3 units outside the object, whose lower right corner is inclusive: corners
    // 10,10 and 50,40 give a box from 7,7 to 54,44.
    const EdgeRect box{top_left->x - 3, top_left->y - 3, bottom_right->x + 1 + 3,
                       bottom_right->y + 1 + 3};
    const Brush old_brush = dc->selectBrush(hollow_brush());
    const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 0, GetSysColor(COLOR_ACTIVEBORDER)));
    dc->rectangle(box.left, box.top, box.right, box.bottom);
    dc->selectPen(make_pen(PS_DOT, 0, GetSysColor(COLOR_WINDOWFRAME)));
    dc->rectangle(box.left, box.top, box.right, box.bottom);
    dc->selectPen(old_pen);
    dc->selectBrush(old_brush);
    const ElementPoint moved{bottom_right->x + 1, bottom_right->y + 1};
    CI_String::DrawHandles(dc, top_left, &moved, selected, arg);
}

int CI_Html::BeginEdit(CPR_WIN *window) {
    if (!nko::OieMsHtmlCore::IsEditorAvailable() || !window || !window->view || !owner) return 0;
    const QRect rect(owner->x + window->pageOriginX, owner->y + window->pageOriginY, owner->w,
                     owner->h);
    auto *view = new HtmlView(window->view);
    // The member is set before the view starts up, so that a view lost during OnInitialUpdate
    // shows as null in the test after it.
    editView = view;
    view->SetFilterFlags(HTML_FILTER_FLAGS, 1);
    view->SetStartUrl(QStringLiteral("about:blank"));
    view->setGeometry(rect);
    // Outside editing the view only holds the document; SetEditMode is what shows it.
    view->hide();
    view->setEnabled(false);
    editWindow = window;
    view->windowRecord = window;
    view->element = this;
    view->OnInitialUpdate();
    if (!editView || !editView->GetDocument()) return 0;
    if (HtmlEngine *engine = view->engine())
        QObject::connect(engine, &HtmlEngine::contentsSizeChanged, view,
                         [this](QSize content) { growEditView(content); });
    // Taken before the wait: afterwards the element may be gone, and no member may be read until
    // the token has been tested.
    const std::weak_ptr<bool> alive = aliveToken();
    if (editWindow == window && editView) editView->WaitForReadyState(HTML_READY_INTERACTIVE);
    if (alive.expired() || editWindow != window || !editView) return 0;
    editView->setEnabled(true);
    return 1;
}

void CI_Html::releaseView() {
    if (!editView) return;
    // The view may be inside a wait or a signal of its engine: it goes when control returns.
    editView->element = nullptr;
    editView->hide();
    editView->deleteLater();
    editView = nullptr;
}

void CI_Html::EndEdit() {
    releaseView();
    editWindow = nullptr;
}

void CI_Html::ViewDestroyed() {
    // The view is already going, so it is only forgotten, not hidden or deleted again. Editing
    // ends here without reading the text back.
    editView = nullptr;
    editWindow = nullptr;
    editMode = 0;
}

std::string CI_Html::StyleSheet() const {
    Symbol *global = find_variable("StylesDef");
    Symbol *window_object = editWindow ? editWindow->scriptObject : nullptr;
    Symbol *window_styles = window_object ? KelGetAttr(window_object, "styles") : nullptr;
    std::string css = StyleSheetText(global, window_styles);
    const HtmlLinkColors links = LinkColorsOf(window_object);
    char link_rules[96];
    std::snprintf(link_rules, sizeof link_rules, "a:link{color:#%06x}a:visited{color:#%06x}",
                  unsigned(links.link), unsigned(links.visited));
    // The link rules come first, so that a later rule of equal weight in the style sheets wins
    // over them. With six-digit colours they take 45 characters of the buffer.
    return link_rules + std::string("\n") + css;
}

std::string CI_Html::BodyStyle() const {
    if (!owner) return "margin:0";
    return BodyStyleDeclarations(BodyStyleOf(*owner, justification, editMode != 0));
}

void CI_Html::LoadHtml() {
    if (!editView) return;
    // The style element and the body style are placeholders that WriteStyleSheet fills in, which
    // is why a successful load sets styleDirty. A null text loads an empty body.
    const std::string html = "<head><style type=\"text/css\"></style></head>\n"
                             "<body style=\"margin:0\">" +
                             std::string(text ? text : "") + "</body>";
    if (editView && editView->LoadHtmlText(html.c_str())) styleDirty = 1;
}

void CI_Html::WriteStyleSheet() {
    // Callers need not test anything first: nothing happens unless styleDirty is set, and without
    // an engine the flag stays set, so the styles go out at a later call.
    if (!styleDirty || !editView || !editView->engine()) return;
    editView->engine()->glue(QStringLiteral("style"),
                             {ansi_to_qstring(StyleSheet()), ansi_to_qstring(BodyStyle())});
    styleDirty = 0;
}

void CI_Html::CommitEdit(int reload) {
    if (!editView) return;
    const std::weak_ptr<bool> alive = aliveToken();
    // No wait for the new document here: this runs inside the engine's report of the last
    // load, which would hold back the next one; the drawing needs only the element's text.
    if (reload && !htmlLoaded) {
        // Set before the load, so that a CommitEdit reached from within it does not load again.
        htmlLoaded = 1;
        LoadHtml();
        if (alive.expired() || !editView) return;
    }
    CPR_WIN *window = editWindow;
    if (!editMode) {
        changed = 1;
        if (!window || !owner) return;
        InvalidateObject(window, owner);
        if (window->kind != WINDOW_DIALOG) {
            // If the styles were up to date before the redraw, a flag raised while it ran is
            // dropped. If they were outdated, the flag stays as the redraw leaves it.
            const int was_dirty = styleDirty;
            RedrawObjectText(window, owner);
            if (alive.expired()) return;
            if (!was_dirty) styleDirty = 0;
        }
        return;
    }
    // During editing Draw only updates the view and never reaches RenderImage, so the styles have
    // to be written here to show.
    if (htmlLoaded && styleDirty) {
        WriteStyleSheet();
        if (editView && editView->undoDiscardAt(0))
            editView->WaitForReadyState(HTML_READY_INTERACTIVE);
    }
}

bool CI_Html::onScreen(const CPR_WIN *window) const {
    return !window->printing && !window->unzoomedLines;
}

void CI_Html::Draw(CPR_WIN *window) {
    if (!window) return;
    const std::weak_ptr<bool> alive = aliveToken();
    // BeginEdit runs the event loop, so its failure can also mean that the element is gone; the
    // token is tested before owner is read. The hatched placeholder is drawn on screen only, not
    // in printed or unzoomed output.
    if (!editView && !BeginEdit(window)) {
        if (alive.expired() || !onScreen(window) || !owner) return;
        DrawContextLease dc(*window);
        if (!dc) return;
        dc->fillRect({owner->dev_x, owner->dev_y, owner->dev_x + owner->dev_w - 1,
                      owner->dev_y + owner->dev_h - 1},
                     hatch_brush(HS_VERTICAL, HTML_PLACEHOLDER_COLOR));
        return;
    }
    if (alive.expired() || !editView || !owner) return;
    if (editMode) {
        editView->update();
        return;
    }
    if (!htmlLoaded) {
        // On screen nothing is drawn until CommitEdit has loaded the text and redraws. Other
        // output cannot wait for a later redraw, so it waits for the first document, loads the
        // text and waits again until that is complete.
        if (onScreen(window)) return;
        editView->WaitForReadyState(HTML_READY_COMPLETE);
        if (alive.expired() || !editView) return;
        htmlLoaded = 1;
        LoadHtml();
        if (editWindow != window || !editView || !htmlLoaded) return;
        editView->WaitForReadyState(HTML_READY_COMPLETE);
        if (alive.expired() || !editView) return;
        changed = 1;
    }
    if (changed == 1) RenderImage();
    drawRendered(window);
}

void CI_Html::drawRendered(CPR_WIN *window) {
    if (!renderedImage) return;
    const GpkObject *o = owner;
    EdgeRect target;
    double scale_x = window->zoomX / 100.0, scale_y = window->zoomY / 100.0;
    if (window->printing) {
        const int sx = window->printScaleX, sy = window->printScaleY;
        // Edges are inclusive: x 10 and w 100 at print scale 6 give 60 to 659.
        target = {o->x * sx, o->y * sy, o->w * sx + o->x * sx - 1, o->h * sy + o->y * sy - 1};
        scale_x = sx, scale_y = sy;
    } else if (window->unzoomedLines) {
        target = {o->x, o->y, o->x + o->w - 1, o->y + o->h - 1};
    } else {
        target = {o->dev_x, o->dev_y, o->dev_x + o->dev_w - 1, o->dev_y + o->dev_h - 1};
    }
    DrawContextLease dc(*window);
    if (!dc) return;
    // The texture is painted first, so that it shows through the see-through parts of the picture
    // drawn over it.
    if (o->texture) {
        const std::optional<QRegion> saved = dc->clipRegion();
        // The clip goes one unit past the inclusive edge: 0 to 99 gives a width of 101.
        QRegion clip(target.left, target.top, target.right - target.left + 2,
                     target.bottom - target.top + 2);
        if (!window->unzoomedLines) clip.translate(dc->viewportOrg());
        dc->selectClipRegion(&clip);
        o->texture->Paint(dc.get(), target, scale_x, scale_y);
        // A null region removes the clip when there was none before.
        dc->selectClipRegion(saved ? &*saved : nullptr);
    }
    const ImgRect rect{target.left, target.top, target.right, target.bottom};
    Imaging().draw(renderedImage, dc->id(), &rect, nullptr);
}

std::uint32_t CI_Html::renderToImage(int width, int height, int scale, bool printing) {
    std::unique_ptr<DrawContext> memory = create_memory_context();
    if (!memory) return 0;
    // Layout size and scale stay apart: 200 by 100 at scale 6 fills a bitmap of 1200 by 600, yet
    // the request still asks for a layout 200 wide. The caller owns the image handle returned; 0
    // means failure.
    std::shared_ptr<Bitmap> bitmap =
        create_compatible_bitmap(*memory, width * scale, height * scale);
    if (!bitmap || !memory->selectBitmap(bitmap)) return 0;
    memory->setViewportOrg({0, 0});
    HtmlRenderRequest request;
    request.styleSheet = utf8_of_ansi(StyleSheet().c_str());
    request.bodyHtml = utf8_of_ansi(text);
    request.width = width;
    request.height = height;
    request.scale = scale;
    request.printing = printing;
    // The backdrop goes both into the body style and under the drawing. The flush completes the
    // pixels before they are read from the context or its surface.
    const auto drawn_over = [&](ColorRef backdrop) {
        request.bodyStyle = utf8_of_ansi(
            BodyStyleDeclarations(BodyStyleOf(*owner, justification, editMode != 0, backdrop))
                .c_str());
        memory->fillRect({0, 0, width * scale, height * scale}, solid_brush(backdrop));
        RenderHtml(*memory, request);
        memory->flush();
    };
    ImagingCalls &img = Imaging();
    if (!sees_through(owner)) {
        drawn_over(0xFFFFFF);
        const std::uint32_t dib = img.dibFromContext(memory->id(), 0, 0, 24, 1);
        return dib ? img.wrapDib(dib) : 0;
    }
    // See-through: the body's background is left out, the glyphs' smoothed edges keep their
    // coverage as alpha.
    drawn_over(0xFFFFFF);
    // Kept as a picture of its own before the second drawing reuses the bitmap. A pixel that is
    // the same over white and black is fully covered, one that follows the backdrop is empty, and
    // values between come from smoothed edges.
    const QImage over_white = *memory->surface();
    drawn_over(0x000000);
    const MemHandle dib = SeeThroughDib(over_white, *memory->surface());
    return dib ? img.wrapDib(dib) : 0;
}

void CI_Html::RenderImage() {
    if (!editWindow || !owner || !editView) return;
    WriteStyleSheet();
    CPR_WIN *window = editWindow;
    const bool printing = window->printing != 0;
    // The document keeps its layout at every print resolution; it is drawn larger.
    const int scale = printing ? std::max({1, window->printScaleX, window->printScaleY}) : 1;
    // Cleared before the early returns, so an empty object or a failed rendering is not tried
    // again at each Draw but only once changed is set anew. A failure keeps the earlier picture,
    // which is freed only when its successor exists.
    changed = 0;
    if (owner->w <= 0 || owner->h <= 0) return;
    std::uint32_t image = renderToImage(owner->w, owner->h, scale, printing);
    if (!image) return;
    ImagingCalls &img = Imaging();
    if (renderedImage) img.free(renderedImage);
    renderedImage = image;
    if (sees_through(owner)) img.setKeyColor(renderedImage, HTML_TRANSPARENT_KEY | 0x80000000u);
    // The picture has the object's unzoomed size, so it already fits when the widths are equal. In
    // print it was drawn at the print scale and is not resized either.
    if (owner->w == owner->dev_w || printing) return;
    std::int32_t flags = 0;
    const auto *info = static_cast<const std::int32_t *>(img.header(renderedImage, &flags));
    if (!info) return;
    // Elements 1 and 2 of the bitmap header are width and height, and the rectangle is inclusive:
    // 200 by 100 gives 0,0 to 199,99.
    const ImgRect source{0, 0, info[1] - 1, info[2] - 1};
    const std::uint32_t resized =
        img.resample(renderedImage, owner->dev_w, owner->dev_h, &source, HTML_RESIZE_FLAGS);
    // The picture at its first size stays in use when resizing fails.
    if (!resized) return;
    img.free(renderedImage);
    renderedImage = resized;
}

void CI_Html::ConvertFrameRect(int toObject, EdgeRect *r) {
    const int cx_frame = GetSystemMetrics(SM_CXFRAME), cy_frame = GetSystemMetrics(SM_CYFRAME);
    const int cx_edge = GetSystemMetrics(SM_CXEDGE), cy_edge = GetSystemMetrics(SM_CYEDGE);
    // With a frame of 4 and an edge of 2, frame_x is 6 and inset_x is 3. An object from 10 to 109
    // at page origin 0 then gets a view from 7 to 112, and the way back gives 10 and 109 again.
    const int frame_x = 2 * cx_frame - cx_edge, frame_y = 2 * cy_frame - cy_edge;
    const int inset_x = cx_frame - 1, inset_y = cy_frame - 1;
    const int offset_x = editWindow ? editWindow->pageOriginX : 0;
    const int offset_y = editWindow ? editWindow->pageOriginY : 0;
    if (toObject == 0) {
        *r = {r->left - inset_x + offset_x, r->top - inset_y + offset_y,
              r->right - inset_x + frame_x + offset_x, r->bottom - inset_y + frame_y + offset_y};
        return;
    }
    EdgeRect local{r->left + inset_x - offset_x, r->top + inset_y - offset_y,
                   r->right + inset_x - frame_x - offset_x,
                   r->bottom + inset_y - frame_y - offset_y};
    // The two directions use different spaces: the view rectangle is made in canvas coordinates,
    // but the one to convert back comes in global ones and has to be mapped to the canvas.
    if (editWindow && editWindow->view) {
        const QPoint a = editWindow->view->mapFromGlobal(QPoint(local.left, local.top));
        const QPoint b = editWindow->view->mapFromGlobal(QPoint(local.right, local.bottom));
        local = {std::min(a.x(), b.x()), a.y(), std::max(a.x(), b.x()), b.y()};
    }
    *r = local;
}

QWidget *CI_Html::EditView() const {
    // Outside editing the hidden view is not given out; callers get null.
    return editMode ? editView.data() : nullptr;
}

int CI_Html::SetEditMode(int mode) {
    if (!editView) return HTML_EDIT_NO_VIEW;
    editView->ResetCommandCache();
    CPR_WIN *window = editWindow;
    if (mode == 1) {
        // The view is placed at the object's unzoomed size, so editing is allowed at 100 percent
        // only. A missing window gives the same answer.
        if (!window || window->zoomX != 100 || window->zoomY != 100) return HTML_EDIT_ZOOMED;
        if (!htmlLoaded) return HTML_EDIT_NOT_LOADED;
    }
    if (editMode == mode) return HTML_EDIT_SAME_MODE;
    // Set before the styles are written, because BodyStyle gives a different result during
    // editing.
    editMode = mode;
    if (!editView->GetDocument()) return HTML_EDIT_NO_VIEW;
    const std::weak_ptr<bool> alive = aliveToken();
    BeginWaitCursor();
    if (mode == 1) {
        EdgeRect r{owner->x, owner->y, owner->x + owner->w - 1, owner->y + owner->h - 1};
        ConvertFrameRect(0, &r);
        // The converted edges are inclusive, hence the 1 added: 7 to 112 makes a view 106 wide.
        editView->setGeometry(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
        editView->show();
        editView->SetEditing(true);
        styleDirty = 1;
        WriteStyleSheet();
        if (editView) editView->WaitForReadyState(HTML_READY_INTERACTIVE);
    } else {
        leaveEditMode(window);
    }
    // Ended before the token is tested, so that the wait cursor also goes when the element was
    // deleted meanwhile.
    EndWaitCursor();
    if (alive.expired()) return 0;
    // Written at once on entering; on leaving the next rendering writes the browsing look.
    if (mode == 0) styleDirty = 1;
    return 0;
}

void CI_Html::growEditView(QSize content) {
    if (!editMode || !editView || !editView->engine()) return;
    const QWidget *shown = editView->engine()->widget();
    const QWidget *canvas = editView->parentWidget();
    if (!shown || !canvas) return;
    const QSize now = editView->size();
    const QSize edges = now - shown->size();
    // Never past the canvas's right and bottom edges, never smaller than the object.
    const QSize limit(canvas->width() - editView->x(), canvas->height() - editView->y());
    // The present size is applied last and so wins over the limit. With a size of 200 by 100,
    // edges of 4 by 4, content of 300 by 80 and a limit of 250 by 400, the steps give 304 by 84,
    // 250 by 84 and finally 250 by 100.
    const QSize wanted = (content + edges).boundedTo(limit).expandedTo(now);
    if (wanted != now) editView->resize(wanted);
}

void CI_Html::leaveEditMode(CPR_WIN *window) {
    const std::weak_ptr<bool> alive = aliveToken();
    const QRect frame = editView->geometry();
    const QPoint global = editView->parentWidget()
                              ? editView->parentWidget()->mapToGlobal(frame.topLeft())
                              : frame.topLeft();
    // The right and bottom edges are exclusive here, unlike on entering. A view at 7 with a width
    // of 106 ends at 113, which converts back to 110 in the example of ConvertFrameRect, so right
    // minus left is the object's width of 100.
    EdgeRect r{global.x(), global.y(), global.x() + frame.width(), global.y() + frame.height()};
    ConvertFrameRect(1, &r);
    editView->hide();
    QString body;
    // The body is read while the document is still in editing. If that fails, the object keeps its
    // earlier text and takes its size from the view alone.
    if (editView->engine() && editView->engine()->bodyHtml(&body)) {
        SetText(QuoteAttributeValues(qstring_to_ansi(body)).c_str(), 0);
        QSize content = editView->GetContentSize(false);
        if (content.width() && content.height()) {
            const int w = content.width() - 2 * GetSystemMetrics(SM_CXEDGE);
            const int h = content.height() - 2 * GetSystemMetrics(SM_CYEDGE);
            // Larger content widens or heightens the object, and a new height gets 5 units more;
            // smaller content never shrinks it.
            if (w > r.right - r.left) r.right = r.left + w;
            if (h > r.bottom - r.top) r.bottom = r.top + h + 5;
        }
    }
    editView->SetEditing(false);
    editView->WaitForReadyState(HTML_READY_INTERACTIVE);
    if (alive.expired() || !window || !owner) return;
    // Called here for the area the object leaves and again below for the one it takes up.
    InvalidateObject(window, owner);
    changed = 1;
    owner->x = r.left;
    owner->y = r.top;
    // An object with a point list must keep its first point equal to x and y.
    if (owner->points && owner->count > 0) {
        owner->points[0] = r.left;
        owner->points[1] = r.top;
    }
    // The far corner is passed as an inclusive point: x 10 and a width of 100 give 109.
    EditObjectGeometry(window, owner, 1, owner->x + (r.right - r.left) - 1,
                       owner->y + (r.bottom - r.top) - 1, 0, 0, 0);
    InvalidateObject(window, owner);
    if (window->kind != WINDOW_DIALOG) RedrawObjectText(window, owner);
}
