// "ImageContainerCreate", "ImageContainerRemove", "ImageContainerExtract" and
// "ImageContainerLoad".
#include "container_support.h"
#include "image_export/image_containers.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "htmlgen/host_exports.h"
#include "image/cpv2_image.h"
#include "image_export/window_export.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"

#include <QPainter>

#include <memory>
#include <string>

using namespace containers;

namespace {

// Green in ColorRef order; the page's key colour unless the options name another.
constexpr ColorRef CREATE_DEFAULT_KEY = 0x00FF00;
constexpr ColorRef LOAD_FILL_WHITE = 0xFFFFFF;

// Red sits in the low byte, green in the next and blue in the third, so 0x0000FF is pure red and
// 0x00FF00 pure green. Higher bits are dropped.
QColor qcolor_of(ColorRef c) {
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// Compares definitions by pointer, and the first match in z order wins. Null sends
// bi_ImageContainerCreate down the page path.
GpkObject *object_of_definition(CPR_WIN *window, Symbol *definition) {
    if (!window->gpkList) return nullptr;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (o->definition == definition) return o;
    return nullptr;
}

// An image object's picture at the size asked, as a new packed bitmap.
MemHandle picture_dib(CPR_WIN *window, GpkObject *o, int width, int depth, bool masked) {
    CPV2_Image *picture = o->image;
    // Both sizes must be non-zero; if either is 0, the picture's own width and height serve.
    // ImgRect edges are inclusive, so 200 by 100 gives right 199 and bottom 99.
    const bool sized = width && depth;
    const ImgRect target{0, 0, (sized ? width : picture->GetWidth()) - 1,
                         (sized ? depth : picture->GetHeight()) - 1};
    const ImgRect crop = picture->GetCropRect();
    picture->PrepareRendering(&target, &crop);
    ImagingCalls &img = Imaging();
    if (!masked) {
        const ImageId base = picture->GetBaseHandle();
        const ImageId resized = sized ? img.resample(base, width, depth, nullptr, 1) : 0;
        // resized is 0 both when no size was asked and when resampling failed; sized tells the two
        // apart.
        if (sized && !resized) return 0;
        const MemHandle dib = img.dib(resized ? resized : base, 1, 0);
        // Only the resampled image was made here; the base handle came from the picture and is
        // left alone.
        if (resized) img.free(resized);
        return dib;
    }
    // A masked picture is drawn instead of resampled, and only for a window with a view or a
    // dialog. The 0 returned otherwise becomes NOSYM in NewImageContainer.
    if (!window->view && !window->dialog) return 0;
    Surface s;
    if (!s.make(target.right + 2, target.bottom + 2)) return 0;
    // Pixels that Draw leaves untouched keep this fill, so for a picture with transparency they
    // show its transparent colour.
    const ColorRef fill =
        picture->HasTransparency() ? picture->GetTransparency() & 0xFFFFFF : LOAD_FILL_WHITE;
    s.image().fill(qcolor_of(fill));
    picture->Draw(s.dc.get(), &target, &crop, 0);
    return s.dib();
}

// MUSYM means the object is not a loaded image; a rendering that failed gives NOSYM. A non-empty
// "mask" text in the definition selects the drawn path of picture_dib.
Symbol *container_of_object(CPR_WIN *window, GpkObject *o, int width, int depth) {
    if (shape_of(o->type) != G_IMAGE || !o->image || !o->image->IsLoaded()) return MUSYM;
    Symbol *mask = is_definition(o->definition) ? slot_value(o->definition, "mask") : nullptr;
    const bool masked = plain_text(mask) && *plain_text(mask);
    Symbol *result = NewImageContainer(picture_dib(window, o, width, depth, masked), false);
    if (const std::optional<int> n = int_value(result); n && o->image->HasTransparency()) {
        ImageContainerEntry *entry = GetImageContainer(*n);
        entry->transparent = 1;
        entry->colour = o->image->GetTransparency();
    }
    return result;
}

// The selection is set aside while a whole page renders, so that no marks are drawn.
class SelectionAside {
public:
    // With aside false, or without an object list, list_ is null and both constructor and
    // destructor leave the window alone.
    SelectionAside(CPR_WIN *window, bool aside)
        : list_(aside ? window->gpkList : nullptr), saved_(list_ ? list_->selection : nullptr) {
        if (list_) list_->selection = nullptr;
    }
    ~SelectionAside() {
        if (list_) list_->selection = saved_;
    }
    SelectionAside(const SelectionAside &) = delete;
    SelectionAside &operator=(const SelectionAside &) = delete;

private:
    // Must stay declared before saved_, whose initialiser reads it; members are initialised in
    // declaration order.
    GpkList *list_;
    GpkObject *saved_;
};

// Renders the whole page unless the options say otherwise: a "page" of NOSYM or a non-empty clip
// sets o.page to 0, and then the selection is not set aside either.
Symbol *container_of_page(CPR_WIN *window, Symbol *options, int width, int depth) {
    SaveWindowImageOptions o;
    o.color_depth = 24;
    o.width = width;
    o.height = depth;
    o.page = 1;
    o.key_color = std::int32_t(CREATE_DEFAULT_KEY);
    o.last_word = 1;
    if (is_option_frame(options)) {
        if (KelGetAttr(options, "page") == NOSYM) o.page = 0;
        Area clip = clip_option(options);
        // Edges are put in order before the emptiness test and the copy into the render options.
        clip.normalise();
        if (!clip.empty()) {
            o.page = 0;
            o.clip_left = clip.left, o.clip_top = clip.top;
            o.clip_right = clip.right, o.clip_bottom = clip.bottom;
        }
        if (KelGetAttr(options, "transparent") == YESSYM) {
            o.transparent_mode = 1;
            if (const char *text = plain_text(KelGetAttr(options, "transparent color")))
                o.key_color = std::int32_t(ColorFromText(text));
        }
    }
    MemHandle dib = 0;
    {
        // Built only after the options are read, as o.page decides whether it acts. The block ends
        // its life right after rendering, which puts the selection back before the container is
        // made.
        SelectionAside aside(window, o.page == 1);
        // The earlier value is kept and put back, rather than 0, since the flag may already be
        // set.
        const std::int32_t exporting = window->unzoomedLines;
        window->unzoomedLines = 1;
        dib = RenderWindowImage(window, o.transparent_mode ? "dummy.gif" : "dummy.bmp", &o);
        window->unzoomedLines = exporting;
    }
    if (!dib) return NOSYM;
    Symbol *result = NewImageContainer(dib, false);
    if (const std::optional<int> n = int_value(result); n && o.transparent_mode) {
        ImageContainerEntry *entry = GetImageContainer(*n);
        entry->transparent = 1;
        entry->colour = ColorRef(o.key_color);
    }
    return result;
}

// The container's picture resized and cut to the area, as a new 24-bit packed bitmap.
MemHandle extract_area(const ImageContainerEntry &entry, Symbol *options) {
    // Works on a decoded image, so the entry's own picture is not changed. Each failure returns 0,
    // and a non-zero result belongs to the caller.
    const QImage source = image_of_dib(entry.picture);
    if (source.isNull()) return 0;
    int width = 0, depth = 0;
    Area clip;
    if (is_option_frame(options)) {
        width = int_option(options, "width", 0);
        depth = int_option(options, "depth", 0);
        clip = clip_option(options);
    }
    // One missing size discards the other as well: a width of 300 without a depth gives the
    // source's own size, not a proportional one.
    if (!width || !depth) width = source.width(), depth = source.height();
    if (width <= 0 || depth <= 0 || width > 0x7FFF || depth > 0x7FFF) return 0;
    clip.normalise();
    if (clip.empty()) clip = {0, 0, width - 1, depth - 1};
    // The clip counts in pixels of the resized picture and is limited to it. At 200 by 100, a clip
    // of 150,50 to 250,80 gets right edge 199 and cuts 50 by 31 pixels. A clip starting at 250
    // ends up with right below left and gives 0.
    clip.left = std::max(clip.left, 0), clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, width - 1), clip.bottom = std::min(clip.bottom, depth - 1);
    if (clip.right < clip.left || clip.bottom < clip.top) return 0;
    Surface stretched, cut;
    if (!stretched.make(width, depth)) return 0;
    {
        // The block ends this painter before the stretched image is read as the source of the cut.
        QPainter painter(&stretched.image());
        painter.drawImage(QRect(0, 0, width, depth), source);
    }
    const int cut_width = std::min(clip.right - clip.left + 1, width - clip.left);
    const int cut_height = std::min(clip.bottom - clip.top + 1, depth - clip.top);
    if (!cut.make(cut_width, cut_height)) return 0;
    {
        QPainter painter(&cut.image());
        painter.drawImage(QPoint(0, 0), stretched.image(),
                          QRect(clip.left, clip.top, cut_width, cut_height));
    }
    return cut.dib();
}

// Takes over dib and frees it whether or not the write succeeds; the entry only supplies the
// transparency and stays with the caller.
Symbol *write_extracted(MemHandle dib, const char *name, const ImageContainerEntry &entry) {
    ImagingCalls &img = Imaging();
    std::int32_t written = 0;
    if (HasExtension(name, ".GIF")) {
        // A GIF is written from an 8-bit copy. If the reduction fails, written stays 0 and the
        // script gets NOSYM.
        if (const MemHandle reduced = img.convertDib(dib, 8, nullptr, 0x22)) {
            std::string text;
            // The colour goes in as a decimal number: 0x00FF00 becomes "transparentClr = 65280".
            // An opaque entry leaves the text empty, and createOptions then gets null.
            if (entry.transparent)
                text = "transparentOn = 1\rtransparentClr = " + std::to_string(entry.colour) + "\r";
            const std::uint32_t set = img.createOptions(text.empty() ? nullptr : text.c_str());
            written = img.writeFile(KelOUT(name), 0, reduced, set, 0, 2, 0);
            mem_free(reduced);
            // Released only after writeFile has used the set.
            if (set) img.freeOptions(set);
        }
    } else {
        written = img.writeFile(KelOUT(name), 0, dib, 0, 0, 2, 0);
    }
    mem_free(dib);
    return written ? YESSYM : NOSYM;
}

struct LoadOptions {
    Area area;
    ColorRef fill = LOAD_FILL_WHITE;
    bool coloured = false;
};

// Without an option frame the defaults stand: an empty area and a white fill.
LoadOptions load_options(Symbol *options) {
    LoadOptions o;
    if (!is_option_frame(options)) return o;
    o.area = clip_option(options);
    const int width = int_option(options, "width", 0), depth = int_option(options, "depth", 0);
    if (const char *text = plain_text(KelGetAttr(options, "transparent"))) {
        o.fill = ColorFromText(text);
        o.coloured = true;
    }
    // An explicit clip wins over width and depth, which count only when both exceed 1. A width of
    // 200 and depth of 100 give 0,0 to 199,99.
    if (o.area.empty() && width > 1 && depth > 1) o.area = {0, 0, width - 1, depth - 1};
    o.area.normalise();
    return o;
}

// Right and bottom of 0 run to the picture's far edges; an area still empty is the picture.
void fit_area_to_picture(Area &a, const CPV2_Image &picture) {
    if (a.right == 0) a.right = picture.GetWidth() - 1;
    if (a.bottom == 0) a.bottom = picture.GetHeight() - 1;
    if (a.empty()) a = {0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1};
}

// A surface holding the container's picture at its own size.
bool surface_of_container(Surface &s, const ImageContainerEntry &entry) {
    const QImage picture = image_of_dib(entry.picture);
    if (picture.isNull() || !s.make(picture.width(), picture.height())) return false;
    QPainter painter(&s.image());
    painter.drawImage(QPoint(0, 0), picture);
    return true;
}

void draw_picture(Surface &s, CPV2_Image &picture, const Area &a) {
    const ImgRect target{a.left, a.top, a.right, a.bottom};
    const ImgRect crop = picture.GetCropRect();
    picture.Draw(s.dc.get(), &target, &crop, 0);
}

// Given a container number, draws over that container's picture, which keeps its size, and returns
// the same symbol. A number with no picture behind it gives NOSYM rather than a new container.
// Without a number, a new container is made.
Symbol *load_picture(const char *name, Symbol *container, const LoadOptions &o) {
    std::string text = name;
    std::unique_ptr<CPV2_Image> picture(LoadImageObject(text, 0, 1));
    if (!picture || !picture->IsLoaded()) return NOSYM;
    Area area = o.area;
    fit_area_to_picture(area, *picture);
    if (const std::optional<int> n = int_value(container)) {
        ImageContainerEntry *entry = GetImageContainer(*n);
        Surface s;
        if (!entry || !surface_of_container(s, *entry)) return NOSYM;
        draw_picture(s, *picture, area);
        // Exported before Replace, so a failed export leaves the container with its old picture.
        // Replace also clears its transparency, colour and mask name.
        const MemHandle dib = s.dib();
        if (!dib) return NOSYM;
        entry->Replace(dib);
        return container;
    }
    Surface s;
    if (!s.make(area.right - area.left + 1, area.bottom - area.top + 1)) return NOSYM;
    draw_picture(s, *picture, area);
    return NewImageContainerFromDC(s.dc.get(), false);
}

// Paints a plain colour into an existing container, or makes a new one of the area's size when no
// number is given.
Symbol *load_fill(Symbol *container, const LoadOptions &o) {
    const QColor fill = qcolor_of(o.fill);
    if (const std::optional<int> n = int_value(container)) {
        ImageContainerEntry *entry = GetImageContainer(*n);
        Surface s;
        if (!entry || !surface_of_container(s, *entry)) return NOSYM;
        Area area = o.area;
        // Without an area the whole existing picture is filled.
        if (area.empty()) area = {0, 0, s.image().width() - 1, s.image().height() - 1};
        // The temporary painter ends with this statement, so the image is finished when dib()
        // reads it.
        QPainter(&s.image())
            .fillRect(
                QRect(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1),
                fill);
        const MemHandle dib = s.dib();
        if (!dib) return NOSYM;
        entry->Replace(dib);
        return container;
    }
    // A new container takes its size from the area, so an empty one leaves nothing to make.
    if (o.area.empty()) return MUSYM;
    Surface s;
    const int width = o.area.right - o.area.left + 1, height = o.area.bottom - o.area.top + 1;
    if (!s.make(width, height)) return NOSYM;
    QPainter(&s.image()).fillRect(QRect(o.area.left, o.area.top, width, height), fill);
    return NewImageContainerFromDC(s.dc.get(), false);
}

} // namespace

// Missing sizes become 0, which picture_dib takes as the natural size. An object that matches no
// definition in the window is passed on as the page's options.
Symbol *bi_ImageContainerCreate(Symbol *depth, Symbol *width, Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed) return MUSYM;
    const int wide = int_value(width).value_or(0), deep = int_value(depth).value_or(0);
    if (GpkObject *o = object_of_definition(w, object))
        return container_of_object(w, o, wide, deep);
    return container_of_page(w, object, wide, deep);
}

// MUSYM answers an argument that is no number, NOSYM a number without a picture. The freed number
// can be handed out again by ImageArray::Add.
Symbol *bi_ImageContainerRemove(Symbol *number) {
    const std::optional<int> n = int_value(number);
    if (!n) return MUSYM;
    if (!IsImageContainer(*n)) return NOSYM;
    ImageContainerRegistry().RemoveAt(*n);
    return YESSYM;
}

// The kind of destination decides the outcome: text names a file to write, a logical value asks
// for a new container and a number names the slot to fill. Another kind gives MUSYM.
Symbol *bi_ImageContainerExtract(Symbol *destination, Symbol *options, Symbol *number) {
    const std::optional<int> n = int_value(number);
    if (!n) return MUSYM;
    ImageContainerEntry *entry = GetImageContainer(*n);
    if (!entry) return NOSYM;
    const MemHandle dib = extract_area(*entry, options);
    if (!dib) return NOSYM;
    // From here each branch must hand dib on or free it; write_extracted and NewImageContainer
    // take it over.
    if (const char *name = plain_text(destination)) return write_extracted(dib, name, *entry);
    if (is_logical_value(destination)) return NewImageContainer(dib, false);
    if (const std::optional<int> target = int_value(destination)) {
        // MAX_IMAGE_CONTAINER itself is still a valid slot.
        if (*target < 0 || *target > MAX_IMAGE_CONTAINER) {
            mem_free(dib);
            return NOSYM;
        }
        // The target may be the source's own number. SetAt then deletes the source entry, so entry
        // must not be used after this line; the cut was already copied into dib.
        SetImageContainerEntry(new ImageContainerEntry(dib), *target);
        return make_constant(TYPE_INT, *target, 0, nullptr);
    }
    mem_free(dib);
    return MUSYM;
}

// A text source names a picture to load; for anything else the area is filled with the colour from
// the options.
Symbol *bi_ImageContainerLoad(Symbol *options, Symbol *number, Symbol *source) {
    const LoadOptions o = load_options(options);
    if (const char *name = plain_text(source)) return load_picture(name, number, o);
    return load_fill(number, o);
}
