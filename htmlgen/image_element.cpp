// The choice of format follows the picture: a lone unaltered file is copied as it is; a page
// area is rendered, as JPEG when it needs more than 256 colours and no transparency, else in
// the site's image type with a key colour that no text of the run shows.
#include "htmlgen/image_element.h"

#include "htmlgen/attributes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t KEY_GREEN = 0x00FF00;
constexpr std::uint32_t UNSET_KEY = 0xFF00;
constexpr std::uint32_t PROPERTY_TRANSPARENT = IMAGE_PROPERTY_TRANSPARENT;
constexpr std::uint32_t PROPERTY_ALTERED = 0x20000 | 0x40000 | 0x80000;
constexpr std::uint32_t PROPERTY_RESIZABLE = 0x100000;
constexpr std::uint32_t PROPERTY_NO_EFFECT = 0x400000;
constexpr int TRANSPARENT_NONE = 0, TRANSPARENT_KEY = 1, TRANSPARENT_ALPHA = 2;
constexpr int COPY_IMAGE_FILE = 16;
constexpr int STRIP = 16;
constexpr int SMALLEST_SNAPSHOT = 16;

// A property word holds the depth in its low byte, the class in the next and flags above them:
// 0x100408 is depth 8, class 4 and PROPERTY_RESIZABLE.
int depth_of(std::uint32_t property) {
    return static_cast<int>(property & 0xFF);
}
int class_of(std::uint32_t property) {
    return static_cast<int>((property >> 8) & 0xFF);
}
// Masks both sides, so a depth cannot spill into the class or the flags.
std::uint32_t with_depth(std::uint32_t property, int depth) {
    return (property & ~0xFFu) | (static_cast<std::uint32_t>(depth) & 0xFF);
}

// MUSYM in place of a definition counts as none, like null.
bool has_definition(const GpkObject *o) {
    return o->definition && o->definition != MUSYM;
}
bool attribute_is(const GpkObject *o, const char *slot, const char *text) {
    auto value = GetHtmlAttribute(o->definition, nullptr, slot, ACCEPT_TEXT);
    return value && *value == text;
}
// Decides two things that must agree: whether the page gets a background picture or a plain
// colour, and which key colour WriteImageElement renders with.
bool window_has_fill(const CPR_WIN *w) {
    return (w->pageBackgroundName && *w->pageBackgroundName) || w->pageBackgroundImage ||
           w->pageGradient || w->pageTile;
}
// Saving answers with a symbol. Null, or one that is neither YESSYM nor named "yes", counts as
// failure.
bool answered_yes(const Symbol *result) {
    return result && (result == YESSYM || (result->name && std::strcmp(result->name, "yes") == 0));
}
// Bit 0 fills the low byte, bit 1 the middle one and bit 2 the high one, so 5 gives 0xFF00FF.
// note_text_colour builds its index in the same order, and the two must change together.
std::uint32_t colour_of_index(int index) {
    return (index & 1 ? 0x0000FFu : 0) | (index & 2 ? 0x00FF00u : 0) | (index & 4 ? 0xFF0000u : 0);
}

// The key colour moves off a pure colour that a text shows, to the lowest one no text of the
// run has shown.
void note_text_colour(std::uint32_t colour, std::uint32_t &key) {
    HtmlSaveState &s = save_state();
    // Every channel at 0xFF sets its bit, so 0x00FF00 has index 2. When that is also the key and
    // nothing else is used, index 0 is the lowest free one and the key becomes black; a black text
    // after that moves it on to 0x0000FF.
    int index = ((colour & 0xFF) == 0xFF ? 1 : 0) | (((colour >> 8) & 0xFF) == 0xFF ? 2 : 0) |
                (((colour >> 16) & 0xFF) == 0xFF ? 4 : 0);
    // A colour with no full channel that is not black, such as 0x808080, cannot equal any of the
    // eight and marks nothing.
    if (index != 0 || (colour & 0xFFFFFF) == 0) s.used_key_colours |= 1u << index;
    if ((colour & 0xFFFFFF) != key) return;
    for (int free = 0; free < 8; ++free) {
        if (s.used_key_colours & (1u << free)) continue;
        // The new key is marked as used too, so a later search in the run does not pick it again.
        s.used_key_colours |= 1u << free;
        key = colour_of_index(free);
        return;
    }
}

// The settings that all renders here share. Callers set the clip, size and page afterwards, as
// each render needs them.
SaveWindowImageOptions base_options(int depth, int mode) {
    const HtmlSaveState &s = save_state();
    SaveWindowImageOptions o;
    o.color_depth = depth;
    o.transparent_mode = mode;
    o.interlaced = 1;
    o.palette = s.palette;
    o.quality = s.quality;
    o.key_color = static_cast<std::int32_t>(KEY_GREEN);
    o.last_word = 1;
    return o;
}

// Without a cache or a key nothing is remembered, and the run goes on.
void remember_file(const std::string &key, const std::string &name) {
    auto &files = save_state().written_files;
    if (!files || key.empty()) return;
    try {
        (*files)[key] = name;
    } catch (const std::bad_alloc &) {
        // Only the cache entry is lost.
    }
}

// The pointer leads into the cache, so the name must be copied before its entry can change; the
// callers here return a copy at once.
const std::string *known_file(const std::string &key) {
    auto &files = save_state().written_files;
    if (!files) return nullptr;
    auto found = files->find(key);
    return found == files->end() ? nullptr : &found->second;
}

// Only the file's own name is lower-cased: the output folder is the user's, as named.
std::string temporary_path(std::string_view extension) {
    // There is one fixed name for each extension, so a rendered file has to be committed before
    // the next render of that type overwrites it.
    return save_state().output_folder + lower_ascii("tmp" + std::string(extension));
}

// Renders into the temporary file and commits it under the name; empty when it failed.
std::string render_and_commit(CPR_WIN *window, const SaveWindowImageOptions &options,
                              std::string name, std::string_view extension) {
    std::string temporary = temporary_path(extension);
    // A failed save commits nothing, and the empty name tells the caller that there is no picture.
    if (!answered_yes(SaveWindowImage(window, temporary.c_str(), &options))) return {};
    CommitPageFile(save_state().output_folder + name, temporary, false);
    return name;
}

// What the walk over the element chain found in the area.
struct AreaSurvey {
    // The joined visible parts of the elements. This rectangle is rendered, not the whole area
    // asked for.
    HtmlRect united{};
    int count = 0;
    // The image or field with the largest visible part. The comparison is strict, so of two equal
    // ones the earlier in the chain is kept.
    GpkObject *chosen = nullptr;
    std::int64_t chosen_area = 0;
    std::uint32_t key = KEY_GREEN;
    // Depth 8, class 8 and transparent. This applies when no picture is chosen; a chosen one with
    // an image brings its own property word.
    std::uint32_t property = 8 | (8 << 8) | PROPERTY_TRANSPARENT;
    bool needs_alpha = false;
    bool only_shapes = true;
    std::string extension = ".GIF";
};

// Follows the selection links once and gathers what the choice of format needs. The caller must
// have checked the window and its list.
AreaSurvey survey_area(PageContext &context, const HtmlRect &area, bool unit_flag) {
    const HtmlSaveState &s = save_state();
    AreaSurvey a;
    for (GpkObject *o = context.window->gpkList->selection; o; o = o->sel_next) {
        HtmlRect r{};
        bool placed = GetElementRect(context, o, r, unit_flag);
        HtmlRect common = rect_intersection(r, area);
        bool meets = placed && !rect_is_empty(common);
        if (meets) {
            rect_add_to_union(a.united, common);
            ++a.count;
            std::uint32_t t = plain_object_type(o);
            if ((t == G_IMAGE || t == G_FIELD) && has_definition(o) &&
                rect_area(common) > a.chosen_area) {
                // On a site whose image type is not PNG, a framed element asks for JPEG and is not
                // chosen, so its bare file cannot be copied in place of the framed view.
                if (s.image_extension != ".PNG" && attribute_is(o, "Frame", "yes")) {
                    a.extension = ".JPG";
                } else {
                    a.chosen = o;
                    a.chosen_area = rect_area(common);
                }
            }
            if (o->shadow) a.needs_alpha = true;
            if (!is_shape_object(o) || o->texture) a.only_shapes = false;
        }
        // Texts outside the area are noted too, so the key colour avoids the text colours of the
        // whole chain.
        if (plain_object_type(o) == G_TEXT) {
            note_text_colour(o->fgc, a.key);
            if (o->transparent) {
                a.property |= PROPERTY_TRANSPARENT;
                a.needs_alpha = true;
            }
        } else if (meets && o->type == (G_BOX | G_FILLED) && rect_equal(common, area) &&
                   !a.needs_alpha) {
            // A filled box over the whole area leaves nothing to see through. If an earlier
            // element already needs alpha, the flag stays.
            a.property &= ~PROPERTY_TRANSPARENT;
        }
    }
    return a;
}

} // namespace

// The result is more than a yes or no: 0 for a null image or one with any effect changed from its
// default, otherwise the three colour adjustments packed together. A plain image whose adjustments
// are all 0 also gives 0.
std::uint32_t IsPlainImage(const CPV2_Image *image) {
    if (!image) return 0;
    const ImageEffectParameters &e = image->effects;
    const ImageEffectParameters none;
    bool plain = e.brightness == none.brightness && e.contrast == none.contrast &&
                 e.gamma == none.gamma && e.rotation == none.rotation &&
                 e.colorDepth == none.colorDepth && e.gammaCorrection == none.gammaCorrection &&
                 e.colorCorrection == none.colorCorrection &&
                 e.compensationStrength == none.compensationStrength && e.blur == none.blur &&
                 e.edge == none.edge && e.sharpen == none.sharpen && e.equalise == none.equalise &&
                 e.normalise == none.normalise && e.enhance == none.enhance &&
                 e.autoContrast == none.autoContrast && e.despeckle == none.despeckle &&
                 e.emboss == none.emboss && e.mirrorHorizontal == none.mirrorHorizontal &&
                 e.mirrorVertical == none.mirrorVertical && e.invert == none.invert &&
                 e.grayscale == none.grayscale;
    if (!plain) return 0;
    // Red goes into the low byte, so adjustments of 1, 2 and 3 give 0x030201.
    return (static_cast<std::uint32_t>(image->adjustRed) & 0xFF) |
           ((static_cast<std::uint32_t>(image->adjustGreen) & 0xFF) << 8) |
           ((static_cast<std::uint32_t>(image->adjustBlue) & 0xFF) << 16);
}

// Works in a fixed order: survey the area, choose the format, try to copy the user's file, try a
// file already written, and render last. The result is a file name, a non-breaking space entity
// when nothing opaque would show, or empty. The keep_full argument works both ways: zero on entry
// allows trimming, and 1 on return means that a GIF was chosen for copying at a size other than
// the one shown.
std::string WriteImageElement(PageContext &context, const HtmlRect &area, bool unit_flag,
                              int &keep_full) {
    HtmlSaveState &s = save_state();
    // Read before the argument is cleared for its use as a result.
    bool keep_was_zero = keep_full == 0;
    keep_full = 0;
    if (!context.window || !context.window->gpkList || !context.window->gpkList->selection)
        return {};
    AreaSurvey a = survey_area(context, area, unit_flag);
    GpkObject *chosen = a.chosen;
    std::uint32_t property = a.property;
    bool no_reuse = false;
    unsigned kind = 0;
    const char *file = chosen && chosen->name && *chosen->name ? chosen->name : nullptr;

    // The chosen picture's own properties.
    if (chosen && chosen->image) {
        std::uint32_t image_key = UNSET_KEY;
        // The picture's own word replaces the survey's, including the transparent flag. What the
        // survey learned about alpha stays in needs_alpha.
        property = HtmlImageID(chosen->image, 1, &image_key);
        if ((property & PROPERTY_NO_EFFECT) && class_of(property) < 9)
            property = with_depth(property, 8);
        if (chosen->shadow) a.needs_alpha = no_reuse = true;
    } else {
        no_reuse = true;
    }
    // The kind comes from the file name. It stays 0 without one, so the later tests for particular
    // kinds fail.
    if (file) {
        kind = GetWebMediaKind(file);
        if (!(kind & (MEDIA_JPG | MEDIA_GIF | MEDIA_PNG))) no_reuse = true;
        if (kind & MEDIA_WMF) property |= PROPERTY_TRANSPARENT;
        if (kind == MEDIA_JPG && !no_reuse && a.count == 1) a.extension = ".JPG";
    } else {
        no_reuse = true;
    }
    bool transparent = property & PROPERTY_TRANSPARENT;
    int depth = depth_of(property), cls = class_of(property);
    // More than 256 colours need a true-colour format: JPEG, or PNG when both the source and the
    // site use it. As JPEG holds no transparency, a transparent picture takes the site's image
    // type.
    if (depth >= 9 && cls >= 9) {
        a.extension = kind == MEDIA_PNG && s.image_extension == ".PNG" ? ".PNG" : ".JPG";
        if (transparent || a.needs_alpha) a.extension = s.image_extension;
    }
    if (!chosen) {
        // Untextured shapes alone have few colours, so 8 bits are enough for them.
        if (a.only_shapes && !a.needs_alpha) {
            a.extension = ".GIF";
            property = with_depth(property, 8);
        }
    } else if ((transparent || a.needs_alpha) && a.extension == ".JPG") {
        // The picture needs transparency but JPEG is still selected. It changes to a format that
        // can hold it if its mark is one of these two, if it is a lone GIF file, or if it has an
        // "animate_style". Depths below 9 then go to GIF, deeper ones to the site's type.
        std::uintptr_t written = chain_mark(chosen);
        if (written == CHAIN_PRELOAD_HEAD || written == CHAIN_STACK_MEMBER)
            a.extension = depth < 9 ? ".GIF" : s.image_extension;
        else if (kind == MEDIA_GIF && a.count == 1)
            a.extension = ".GIF";
        else if (auto style =
                     GetHtmlAttribute(chosen->definition, nullptr, "animate_style", ACCEPT_TEXT))
            a.extension = depth < 9 ? ".GIF" : s.image_extension;
    }
    if (a.count >= 2) no_reuse = true;

    // The user's own file, when the area shows it unaltered.
    std::uint32_t unaltered = 0;
    bool displayed_read = false;
    HtmlRect own{};
    // Copying is considered only for a lone web picture that lies wholly inside the rendered part;
    // a clipped one would show more than the page does.
    if (chosen && chosen->image && file && a.count == 1 &&
        (kind & (MEDIA_JPG | MEDIA_GIF | MEDIA_PNG)) &&
        GetElementRect(context, chosen, own, false) && rect_within(own, a.united)) {
        // The condition above has already settled the other reasons against reuse, so the need for
        // alpha alone decides here.
        no_reuse = a.needs_alpha;
        if (kind == MEDIA_PNG && s.image_extension != ".PNG") no_reuse = true;
        if (!no_reuse) {
            unaltered = IsPlainImage(chosen->image);
            bool allowed = false;
            // A picture with one of the altered bits set no longer looks like its file, so it is
            // not copied.
            if (!(property & PROPERTY_ALTERED)) {
                HostRect shown = HtmlGetImgRect(chosen->image);
                displayed_read = true;
                // Element rectangles hold their right and bottom edges, one more each way.
                if (shown.right - shown.left == own.right - own.left - 1 &&
                    shown.bottom - shown.top == own.bottom - own.top - 1) {
                    allowed = true;
                } else if (kind == MEDIA_GIF && (property & PROPERTY_RESIZABLE)) {
                    // Such a GIF may be copied at another size, and the caller learns this through
                    // keep_full.
                    allowed = true;
                    keep_full = 1;
                }
            }
            if (allowed) {
                // An empty name means that the copy failed; the picture is then rendered like any
                // other.
                std::string copied = CopyFileToSite(file, COPY_IMAGE_FILE);
                if (!copied.empty()) return copied;
            }
        }
    }

    // The same picture at the same size is written once in a run.
    std::string key;
    // The key joins size, adjustments and file name, as in "100x50|0|photo.gif", so another size
    // gets a file of its own. The backgrounds share this cache under their bare names.
    if (file && (displayed_read || unaltered != 0)) {
        char head[64];
        std::snprintf(head, sizeof head, "%dx%d|%u|", a.united.right - a.united.left,
                      a.united.bottom - a.united.top, unaltered);
        key = lower_ascii(std::string(head) + file);
        if (const std::string *name = known_file(key)) return *name;
    }

    int mode = TRANSPARENT_NONE;
    depth = depth_of(property);
    cls = class_of(property);
    if (a.extension == ".GIF") {
        if (keep_was_zero && a.count == 1 && chosen && chosen->image && !chosen->shadow) {
            // With nothing opaque there is nothing worth a file, and the caller gets the entity
            // instead.
            HostRect opaque = HtmlGetTranspImgRect(chosen->image);
            if (opaque.right <= opaque.left || opaque.bottom <= opaque.top) return "&nbsp;";
            // Trims only the right and bottom, so the picture keeps its place. With left 20, width
            // 100 and an opaque right edge of 59, the new right is 80 and 60 columns remain.
            if (opaque.right >= 1 && opaque.right < a.united.right - a.united.left)
                a.united.right = a.united.left + opaque.right + 1;
            if (opaque.bottom >= 1 && opaque.bottom < a.united.bottom - a.united.top)
                a.united.bottom = a.united.top + opaque.bottom + 1;
        }
        // GIF holds at most 256 colours. With palette 0 the depth also drops to the class, but not
        // below 4: depth 8 and class 2 give 4 bits. Several elements together keep 8.
        depth = std::min(depth, 8);
        if (s.palette == 0 && cls < 4) cls = 4;
        if (a.count > 1) {
            depth = cls = 8;
        } else if (cls < depth && (s.palette == 0 || cls >= 8)) {
            depth = cls;
        }
        if (transparent || a.needs_alpha) mode = TRANSPARENT_KEY;
    } else if (a.extension == ".PNG") {
        // Up to 8 bits a key colour marks the transparent pixels; deeper pictures are written with
        // 32 bits and an alpha channel.
        if (depth < 9) {
            mode = TRANSPARENT_KEY;
        } else {
            depth = 32;
            mode = TRANSPARENT_ALPHA;
        }
    } else {
        depth = 24;
    }
    // Comes last because a chosen element that is not transparent overrules every mode set above.
    if (chosen && chosen->transparent == 0) mode = TRANSPARENT_NONE;

    std::string name;
    if (!rect_is_empty(a.united)) {
        SaveWindowImageOptions options = base_options(depth, mode);
        options.clip_left = a.united.left;
        options.clip_top = a.united.top;
        // The clip includes its last pixel, while the rectangle ends one past it.
        options.clip_right = a.united.right - 1;
        options.clip_bottom = a.united.bottom - 1;
        // On an unfilled page the background colour itself is the key, so bare background turns
        // transparent. On a filled page the key is the colour that the survey kept clear of the
        // texts.
        options.key_color = static_cast<std::int32_t>(
            window_has_fill(context.window) ? a.key : HtmlGetWindowBackground(context.window));
        // Counted before rendering, so a failed picture uses up its number and the next one gets a
        // fresh name.
        ++s.image_counter;
        name = MakeImageFileName(s.current_file_name, '0', s.current_page, s.image_counter,
                                 lower_ascii(a.extension), false);
        name = render_and_commit(context.window, options, name, a.extension);
        remember_file(key, name);
    }
    return name;
}

namespace {

// The first-object link of the window, emptied while the page is rendered without its
// objects and restored on every way out.
class ObjectsHidden {
public:
    // Accepts a null list and then does nothing. The list must outlive this object, which writes
    // to it again when it ends.
    explicit ObjectsHidden(GpkList *list) : list_(list), first_(list ? list->first : nullptr) {
        if (list_) list_->first = nullptr;
    }
    ~ObjectsHidden() {
        if (list_) list_->first = first_;
    }
    // Not copyable, because a second copy would restore the link while the first still needs it
    // empty.
    ObjectsHidden(const ObjectsHidden &) = delete;
    ObjectsHidden &operator=(const ObjectsHidden &) = delete;

private:
    GpkList *list_;
    GpkObject *first_;
};

// The run's page rectangle ends past its last pixel.
int page_width() {
    const HtmlRect &r = save_state().page_rect;
    return r.right - r.left;
}
int page_height() {
    const HtmlRect &r = save_state().page_rect;
    return r.bottom - r.top;
}

std::string background_file(CPR_WIN *window, int index) {
    HtmlSaveState &s = save_state();
    std::string source = window->pageBackgroundName;
    unsigned kind = GetWebMediaKind(source);
    // Pages can show these formats directly, so the user's file is copied unrendered. The name
    // must not be null here, which the caller has checked.
    if (kind & (MEDIA_JPG | MEDIA_GIF)) return CopyFileToSite(source, COPY_IMAGE_FILE);
    // A metafile gives no background picture at all.
    if (kind & MEDIA_WMF) return {};
    if (const std::string *name = known_file(source)) return *name;
    // The program knows the page's picture by its record.
    const auto *image =
        static_cast<const CPV2_Image *>(static_cast<const void *>(window->pageBackgroundImage));
    std::uint32_t key = UNSET_KEY;
    std::uint32_t property = HtmlImageID(image, 0, &key);
    std::string extension = ".GIF";
    // The same depth rule as for elements: 9 or more in both depth and class gives JPEG, unless
    // transparency or the key's top bit calls for the site's image type.
    if (depth_of(property) >= 9 && class_of(property) >= 9) {
        extension = ".JPG";
        if ((property & PROPERTY_TRANSPARENT) || (key & 0x80000000u)) extension = s.image_extension;
    }
    std::string name = MakeImageFileName(s.current_file_name, 'B', s.current_page, index,
                                         lower_ascii(extension), false);
    std::string temporary = temporary_path(extension);
    HTMLSaveAs(window->pageBackgroundImage, HtmlGetWindowBackground(window), temporary.c_str());
    CommitPageFile(s.output_folder + name, temporary, false);
    remember_file(source, name);
    return name;
}

std::string background_gradient(CPR_WIN *window, int index) {
    HtmlSaveState &s = save_state();
    SaveWindowImageOptions options = base_options(24, TRANSPARENT_NONE);
    options.width = page_width();
    options.height = page_height();
    options.page = 1;
    int angle = HtmlGradientAngle(window->pageGradient);
    // Such a gradient changes only down the page, so a strip 16 wide and as high as the page holds
    // all of it. At odd multiples of 90 the strip lies the other way, 16 high and as wide as the
    // page. Any other angle needs the full page.
    if (angle % 180 == 0) {
        options.width = STRIP;
        options.page = 0;
        options.clip_right = STRIP - 1;
        options.clip_bottom = page_height() - 1;
    } else if (angle % 90 == 0) {
        options.height = STRIP;
        options.page = 0;
        options.clip_bottom = STRIP - 1;
        options.clip_right = page_width() - 1;
    }
    std::string name =
        MakeImageFileName(s.current_file_name, 'B', s.current_page, index, ".jpg", false);
    // Must stay alive until the render below is done: the return value is built first, and then
    // the objects come back.
    ObjectsHidden hidden(window->gpkList);
    return render_and_commit(window, options, name, ".JPG");
}

std::string background_tile(CPR_WIN *window, int index) {
    HtmlSaveState &s = save_state();
    char export_name[1024] = {};
    int page_specific = 1;
    HostRect whole{};
    // Supplies both the export name and the rectangle that the export below needs. A refusal or an
    // empty name means no background.
    if (!HtmlTextureExportName(window->pageTile, &whole, &page_specific, export_name,
                               sizeof export_name) ||
        !*export_name)
        return {};
    if (const std::string *name = known_file(export_name)) return *name;
    std::string_view exported = export_name;
    std::size_t dot = exported.rfind('.');
    // The extension decides the file type, so a name without one cannot be exported.
    if (dot == std::string_view::npos) return {};
    std::string extension(exported.substr(dot));
    std::string temporary = temporary_path(extension);
    if (!HtmlTextureExportImage(window->pageTile, temporary.c_str(), &whole)) return {};
    std::string name = MakeImageFileName(s.current_file_name, 'B', s.current_page, index,
                                         lower_ascii(extension), false);
    CommitPageFile(s.output_folder + name, temporary, false);
    remember_file(export_name, name);
    return name;
}

} // namespace

// The first fill present wins: a named picture, then a gradient of texture kind 2, then the tile.
// Any other kind of gradient falls through to the tile.
std::string ExportPageBackgroundImage(PageContext &context, int index) {
    CPR_WIN *window = context.window;
    if (!window) return {};
    if (window->pageBackgroundName && *window->pageBackgroundName)
        return background_file(window, index);
    if (window->pageGradient && HtmlTextureKind(window->pageGradient) == 2)
        return background_gradient(window, index);
    if (window->pageTile) return background_tile(window, index);
    return {};
}

// Stores either the address of a picture or a formatted colour under the same key. The key also
// numbers the picture file, and a repeated key replaces the earlier entry.
void RegisterPageBackground(PageContext &context, int key) {
    if (!context.window) return;
    std::string value;
    if (window_has_fill(context.window)) {
        value = ExportPageBackgroundImage(context, key);
        CanonicalizeUrl(value, page_settings().base_flags & BASE_DATA);
    } else {
        value = FormatHtmlColor(HtmlGetWindowBackground(context.window));
    }
    try {
        context.scene_backgrounds[key] = value;
    } catch (const std::bad_alloc &) {
        // The page goes without its background entry.
    }
}

std::string SnapshotToTmpGif(std::uint8_t largest_width, std::uint8_t largest_height,
                             const HtmlRect &clip) {
    HtmlSaveState &s = save_state();
    int width = largest_width, height = largest_height;
    bool clip_empty = clip.right <= clip.left || clip.bottom <= clip.top;
    if (page_width() > 0 && page_height() > 0 && clip_empty) {
        // One scale, taken from the longer side, keeps the proportions: a page of 1000 by 500 with
        // limits of 100 gives 100 by 50. With a clip given, the limits themselves are the size.
        float scale = page_width() > page_height()
                          ? static_cast<float>(largest_width) / static_cast<float>(page_width())
                          : static_cast<float>(largest_height) / static_cast<float>(page_height());
        width = static_cast<int>(static_cast<float>(page_width()) * scale);
        height = static_cast<int>(static_cast<float>(page_height()) * scale);
    }
    SaveWindowImageOptions options = base_options(8, TRANSPARENT_NONE);
    // Long, narrow pages would shrink to almost nothing: 1000 by 100 scales to 100 by 10, and the
    // height is raised to 16.
    options.width = std::max(width, SMALLEST_SNAPSHOT);
    options.height = std::max(height, SMALLEST_SNAPSHOT);
    options.page = 1;
    options.quality = 0;
    options.clip_left = clip.left;
    options.clip_top = clip.top;
    options.clip_right = clip.right;
    options.clip_bottom = clip.bottom;
    // GIF renders of elements and backgrounds use this same temporary name, so the snapshot must
    // be used before the next of them.
    std::string path = s.output_folder + "tmp.gif";
    SaveWindowImage(s.current_window, path.c_str(), &options);
    return path;
}
