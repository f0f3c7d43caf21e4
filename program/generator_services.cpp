// The program's services to the HTML generator while it writes a page: the rectangles of
// pictures and objects, a word of a picture's properties, and pictures written to files.
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "htmlgen/host_exports.h"
#include "image/generator_pictures.h"
#include "image/image_element.h"
#include "image_export/object_shadow.h"
#include "records/gpk_records.h"
#include "text/text_handles.h"

#include "engine/kelgen.h"

#include <cstdint>
#include <string>

namespace {

// Lines, circles, boxes, polylines and curves: the shapes whose pictures take in their shadows.
constexpr std::uint32_t SHADOWED_SHAPE_BITS = 0x1D4;

HostRect host_rect_of(const ImgRect &r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

extern "C" HostRect HtmlGetImgRect(const CPV2_Image *image) {
    return host_rect_of(GeneratorCropRect(image));
}

extern "C" HostRect HtmlGetTranspImgRect(const CPV2_Image *image) {
    return host_rect_of(GeneratorVisibleRect(image));
}

extern "C" std::uint32_t HtmlImageID(const CPV2_Image *image, int used_colours,
                                     std::uint32_t *key_colour) {
    return GeneratorPictureWord(image, used_colours, key_colour);
}

extern "C" void HTMLSaveAs(const void *image_or_number, std::uint32_t background,
                           const char *file) {
    if (!file) return;
    const char *converted = KelOUT(file);
    const std::string name = converted ? converted : "";
    WriteGeneratorPicture(image_or_number, background, name.c_str());
}

extern "C" void GetGpktRect(const GpkObject *object, HostRect *rect) {
    if (!object || !rect) return;
    auto *o = const_cast<GpkObject *>(object);
    std::int32_t r[4] = {o->x, o->y, o->x + (o->w ? o->w - 1 : 0), o->y + (o->h ? o->h - 1 : 0)};
    if (o->type == G_IMAGE)
        GetGpkImageRect(o, r);
    else if (o->type == G_TEXT && o->text)
        GetGpkTextRect(o, r);
    else if (o->shadow && (o->type & SHADOWED_SHAPE_BITS))
        o->shadow->GetBounds(r, false);
    *rect = {r[0], r[1], r[2], r[3]};
}

extern "C" void HtmlGetTextLayout(const GpkObject *text, int *justification, int *vertical) {
    const TextLayoutWords *words = text ? LayoutWordsOf(text->text) : nullptr;
    *justification = words ? words->justification : 0;
    *vertical = words ? words->vertical : 0;
}
