/*
 * Gives the field painters shared texts, pictures, fonts and measures. Names and pictures come
 * from the running application first, with the language pack as the fallback; pictures loaded from
 * the pack are kept for the rest of the run. A painter that needs zoomed text keeps a
 * ZoomedFontScope alive while it selects the object's font, measures and draws, because the scope
 * swaps the font inside the object itself.
 */
#include "fields/painter_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/object_messages.h"
#include "engine/kelgen.h"
#include "fields/paint_modes.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "platform/gui/resource_packs.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <map>
#include <utility>

QString FieldTypeDisplayName(std::uint32_t id) {
    if (const CMerowndApp *app = CMerowndApp::instance())
        return ansi_to_qstring(app->LocalizedText(id));
    // Without the application (tools and tests) the interface pack answers directly.
    return load_resource_string(LANGUAGE_MODULE, id).value_or(QString());
}

const QImage &SharedPicture(std::uint32_t id) {
    if (const CMerowndApp *app = CMerowndApp::instance()) {
        auto found = app->shared_bitmaps.find(id);
        if (found != app->shared_bitmaps.end()) return found->second;
    }
    // A map keeps its elements in place, so returned references stay valid as more pictures are
    // added. A null image is kept too, and a failed load is not tried again.
    static std::map<std::uint32_t, QImage> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end())
        found = loaded.emplace(id, load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, id))
                    .first;
    return found->second;
}

bool IsPrinting(const DrawContext *dc) {
    return dc && dc->isPrinting();
}

QString OutputText(const char *text) {
    return text ? ansi_to_qstring(KelOUT(text)) : QString();
}

QString FieldCaption(const DrawContext *dc, const GpkObject *object, std::uint32_t placeholder) {
    if (object->name) return OutputText(object->name);
    if (object->control && object->control->caption)
        return OutputText(object->control->caption.get());
    if (!IsPrinting(dc)) return FieldTypeDisplayName(placeholder);
    return QString();
}

unsigned ZoomedBorderWidth(int zoom, int line_width) {
    // Zoom 150 with width 3 gives 4.5 and so 4; zoom 50 with width 1 gives 0.
    const int width = int(zoom / 100.0 * line_width);
    return width > 0 ? unsigned(width) : 0;
}

ZoomedFontScope::ZoomedFontScope(CPR_WIN *window, GpkObject *object) : object_(object) {
    const bool zoomed = !window->unzoomedLines && window->zoomX != 100;
    if (!object->font_spec || !(zoomed || InOutsideMode(window))) return;
    scaled_ = ResolveFontSpec(window, object->font_spec, window->zoomX / 100.0);
    active_ = true;
    font_ = std::exchange(object->font, GetCachedFont(window, scaled_.c_str(), 0));
    // The object now points into scaled_, so this spec must not be used after the scope ends, and
    // the object must outlive the scope.
    spec_ = std::exchange(object->font_spec, scaled_.data());
}

ZoomedFontScope::~ZoomedFontScope() {
    // An inactive scope saved nothing; writing back would put nulls in the object.
    if (!active_) return;
    object_->font = font_;
    object_->font_spec = spec_;
}

void SelectObjectFont(DrawContext *dc, const GpkObject *object) {
    if (object->font) dc->selectFont(SelectedFont{object->font->qfont, object->font->escapement});
}

int FontTextHeight(const DrawContext *dc) {
    return text_metrics(dc->font().font).tmHeight;
}

int FontAverageWidth(const DrawContext *dc) {
    return text_metrics(dc->font().font).tmAveCharWidth;
}

void DrawPicture(DrawContext *dc, const QImage &picture, int x, int y, int width, int height,
                 std::uint32_t rop) {
    if (picture.isNull()) return;
    dc->stretchImage(x, y, width, height, picture, picture.rect(), rop);
}
