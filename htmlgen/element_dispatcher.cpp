// The survey of an area finds its largest object and the one element that may stand for the
// area; coverage tells whether the objects are so dense that one picture of the whole area
// serves better than pieces. Areas are 64-bit: large pages must not wrap the coverage.
#include "htmlgen/element_dispatcher.h"

#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/media_embeds.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cstdlib>
#include <string_view>

namespace {

// The dispatcher's own kind for an element the media writer writes.
constexpr std::uint32_t DISPATCH_MEDIA = 0x800;

// What one walk over the chain learns about an area. The pointers refer to objects of the chain
// and own nothing; "covered" is a running sum of newly covered area, while "covered_union" is the
// rectangle around all the parts seen.
struct DispatchAreaSurvey {
    HtmlRect covered_union{};
    GpkObject *best = nullptr;
    HtmlRect best_part{};
    GpkObject *text = nullptr, *field = nullptr, *flash = nullptr, *media = nullptr;
    std::uint64_t covered = 0;
    int count = 0;
};

HtmlRect dispatch_rect(const PageContext &context, const GpkObject *object) {
    HtmlRect r{};
    // An object without a rectangle becomes an empty one, which the survey then passes over.
    if (!GetElementRect(context, object, r, true)) r = {};
    return r;
}

bool dispatch_link_plays_or_shows(Symbol *definition) {
    Symbol *link = KelGetAttr(definition, "link");
    if (!link || (link->type != TYPE_CHAR && link->type != TYPE_TEXT) || !link->value.string)
        return false;
    std::string_view text = link->value.string;
    // The trailing space is part of the test, so a link beginning with "embedded" does not count.
    return text.rfind("embed ", 0) == 0 || text.rfind("image ", 0) == 0;
}

bool dispatch_is_flash_or_clip(const GpkObject *p) {
    if (p->image && (HtmlImageID(p->image, 0, nullptr) & IMAGE_PROPERTY_MEDIA_CLIP)) return true;
    return p->name && ClassifyLinkedFile(p->name) != LINKED_OTHER;
}

// Notes a candidate for an object lying wholly inside the area.
void dispatch_note_candidate(DispatchAreaSurvey &s, GpkObject *p, std::int64_t ax, std::int64_t ay,
                             std::int64_t ab) {
    switch (GeneratedElementOf(p->type)) {
    case GENERATES_TEXT:
        // A text qualifies only if it can be written live: unscaled, without a shadow, and with a
        // texture only for HTML text. It must also touch nothing surveyed before it and be larger
        // than the largest part so far. "ab" is that earlier maximum, so a text noted here has
        // just become the survey's best.
        if (p->scale_mode == 0 && !p->shadow && (!p->texture || p->text_kind == TEXT_KIND_HTML) &&
            ay == 0 && ax > ab)
            s.text = p;
        break;
    case GENERATES_PICTURE:
        if (!p->definition) break;
        if (dispatch_link_plays_or_shows(p->definition))
            s.media = p;
        else if (dispatch_is_flash_or_clip(p))
            s.flash = p;
        break;
    case GENERATES_FORM_FIELD:
        s.field = p;
        break;
    case GENERATES_SHAPE:
    case GENERATES_NOTHING:
        break;
    }
}

DispatchAreaSurvey dispatch_survey_chain(const PageContext &context, GpkObject *head,
                                         const HtmlRect &area) {
    DispatchAreaSurvey s;
    // Follows the chain in order, so the overlap of an object is measured against those before it.
    for (GpkObject *p = head; p; p = p->sel_next) {
        HtmlRect r = dispatch_rect(context, p);
        HtmlRect x = rect_intersection(r, area);
        if (!rect_is_empty(r) && !rect_is_empty(x)) {
            // The union is made of parts clipped to the area, so its overlap with the whole
            // rectangle r equals its overlap with the clipped x and cannot exceed ax. Two 100 by
            // 100 squares shifted by 50 add 10000 and then 5000. Gaps inside the union count as
            // covered already.
            std::int64_t ax = rect_area(x), ay = rect_common_area(s.covered_union, r);
            std::int64_t ab = s.best ? rect_area(s.best_part) : 0;
            // The strict comparison keeps the first of several equally large objects.
            if (ax > ab) s.best = p, s.best_part = x;
            if (rect_within(r, area)) dispatch_note_candidate(s, p, ax, ay, ab);
            s.covered += static_cast<std::uint64_t>(ax - ay);
            rect_add_to_union(s.covered_union, x);
            ++s.count;
        }
        if (s.field || s.flash || s.media) {
            // A field, Flash or media object must be written by itself. A count of 1 makes the
            // density test fail, so it cannot vanish into a common picture.
            s.count = 1;
            break;
        }
    }
    return s;
}

bool dispatch_in_chain(const CPR_WIN *window, const GpkObject *object) {
    for (const GpkObject *c = window->gpkList->selection; c; c = c->sel_next)
        if (c == object) return true;
    return false;
}

// An object outside the chain that reaches into the union: a picture of the union would
// paint it too.
bool dispatch_outside_object_reaches(const PageContext &context, const HtmlRect &u) {
    // Goes through all the window's objects in z order, since one outside the chain is not seen by
    // the survey.
    for (GpkObject *o = context.window->gpkList->first; o; o = o->z_next) {
        if (!is_writable_object(o) || dispatch_in_chain(context.window, o)) continue;
        if (!rect_is_empty(rect_intersection(dispatch_rect(context, o), u))) return true;
    }
    return false;
}

struct DispatchDensity {
    std::uint64_t coverage = 0;
    bool dense = false;
};

// Compares the summed coverage with the union's area. A single object, a foreign object in the
// union or an empty union leaves coverage at 0, and the last test also keeps the division from
// meeting zero.
DispatchDensity dispatch_measure_density(const PageContext &context, const DispatchAreaSurvey &s,
                                         std::uint16_t overlap) {
    DispatchDensity d;
    if (s.count < 2 || dispatch_outside_object_reaches(context, s.covered_union) ||
        rect_is_empty(s.covered_union))
        return d;
    auto u = static_cast<std::uint64_t>(rect_area(s.covered_union));
    // Parts of 100 by 100 and 50 by 100 with a gap of 50 cover 15000 of 20000, which is 75. With a
    // limit of 60 this is dense; with 80 it is not, but the 75 is still returned for the caller's
    // own comparison.
    d.coverage = s.covered * 100 / u;
    if (d.coverage <= overlap) return d;
    d.dense = true;
    if (rect_within(dispatch_rect(context, s.best), s.covered_union)) {
        std::uint64_t ratio = static_cast<std::uint64_t>(rect_area(s.best_part)) * 100 / u;
        // A dominant object is better written alone. With a limit of 80, a share of 60 or exactly
        // 100 resets both results, while 90 stays dense.
        if (ratio > 50 && (ratio == 100 || ratio < overlap)) d = {};
    }
    return d;
}

// Cuts what surrounds e into four strips that do not overlap. The axis on which e lies further
// from the centre decides which strips run the full length. For an area of 0 to 100 both ways and
// e at 10,70 to 90,90, dy is 30 and dx 0, so the full-width strips are 0 to 70 above and 90 to 100
// below.
void dispatch_parts(PageContext &context, GpkObject *head, const HtmlRect &area,
                    const HtmlRect &e) {
    int area_w = area.right - area.left, area_h = area.bottom - area.top;
    int e_w = e.right - e.left, e_h = e.bottom - e.top;
    int dx = std::abs((area.left + area_w / 2) - (e.left + e_w / 2));
    int dy = std::abs((area.top + area_h / 2) - (e.top + e_h / 2));
    HtmlRect parts[4];
    if (dy > dx) {
        parts[0] = {area.left, area.top, area.right, e.top};
        parts[1] = {area.left, e.top, e.left, e.bottom};
        parts[2] = {e.right, e.top, area.right, e.bottom};
        parts[3] = {area.left, e.bottom, area.right, area.bottom};
    } else {
        parts[0] = {area.left, area.top, e.left, area.bottom};
        parts[1] = {e.left, area.top, e.right, e.top};
        parts[2] = {e.left, e.bottom, e.right, area.bottom};
        parts[3] = {e.right, area.top, area.right, area.bottom};
    }
    // The element takes a non-empty share of the area, so each strip is smaller than the area and
    // the recursion ends. Empty strips return at once.
    for (const HtmlRect &part : parts)
        WriteElementClassic(context, head, part);
}

} // namespace

int WriteElementClassic(PageContext &context, GpkObject *head, const HtmlRect &area) {
    if (!head || rect_is_empty(area) || !context.window || !context.window->gpkList) return 0;
    DispatchAreaSurvey s = dispatch_survey_chain(context, head, area);
    if (!s.best || s.count == 0) return 0;
    const std::uint16_t overlap = save_state().overlap;
    DispatchDensity d = dispatch_measure_density(context, s, overlap);

    std::uint32_t kind = ELEMENT_IMAGE;
    GpkObject *source = nullptr;
    // A form field goes before Flash, and Flash before other media.
    GpkObject *chosen = s.field ? s.field : s.flash ? s.flash : s.media;
    if (chosen) {
        kind = s.field ? ELEMENT_FORM_FIELD : s.flash ? ELEMENT_FLASH : DISPATCH_MEDIA;
        source = s.best = chosen;
    } else if (!d.dense && s.text && s.text == s.best &&
               rect_within(dispatch_rect(context, s.text), s.covered_union)) {
        // The text must still be the largest object at the end of the walk; a larger one found
        // later makes s.best differ, and the text is not written live.
        kind = ELEMENT_TEXT;
        source = s.best = s.text;
    }
    // From here on e is the outer rectangle, around which the rest is cut, and a is the content
    // inside any border.
    HtmlRect e = rect_intersection(dispatch_rect(context, s.best), area);
    HtmlRect a = e;
    if (kind == ELEMENT_IMAGE && d.coverage < overlap) {
        // The chain's head replaces the largest object when the two are of similar size and the
        // largest does not dominate. With a head part of 6000, a largest part of 10000 and 20000
        // covered, 12000 exceeds 10000 and the share is 50, so a limit of 60 picks the head.
        HtmlRect xh = rect_intersection(dispatch_rect(context, head), area);
        HtmlRect xb = rect_intersection(dispatch_rect(context, s.best), area);
        if (!rect_is_empty(xh) && !rect_is_empty(xb) && 2 * rect_area(xh) > rect_area(xb) &&
            s.covered != 0 && static_cast<std::uint64_t>(rect_area(xb)) * 100 / s.covered < overlap)
            s.best = head;
        HtmlRect whole = dispatch_rect(context, s.best);
        e = a = rect_intersection(whole, area);
        // Only an object that lies wholly in the area is passed on as the source; a clipped one is
        // written as a picture without a source.
        if (rect_equal(e, whole)) {
            source = s.best;
            // The border is drawn around the picture, so the content shrinks by the line width on
            // each side: 0 to 100 with a width of 2 becomes 2 to 98.
            if ((s.best->type & G_IMAGE) && (s.best->border & BORDER_STYLE_MASK) > 1) {
                int w = s.best->line_width;
                a = {a.left + w, a.top + w, a.right - w, a.bottom - w};
            }
        }
    }
    // The source is kept, so the picture is still tied to its text object.
    if (kind == ELEMENT_TEXT && text_styled_as_picture(source)) kind = ELEMENT_IMAGE;

    switch (kind) {
    case ELEMENT_TEXT:
        WriteTextElementRecord(context, a, e, source);
        break;
    case DISPATCH_MEDIA:
        WriteMediaEmbed(context, a, e, source);
        break;
    case ELEMENT_FLASH:
        WriteFlashEmbed(context, a, e, source);
        break;
    case ELEMENT_FORM_FIELD:
        WriteFormField(context, a, e, source);
        break;
    default:
        WritePictureRecord(context, a, e, source);
        break;
    }
    // The writers may have taken the head out of the chain: the rest goes on from what is left.
    GpkObject *rest = context.window->gpkList->selection;
    if (!rest) return 0;
    // Cuts around the outer rectangle e, so a border is not dispatched again as part of the rest.
    dispatch_parts(context, rest, area, e);
    return 0;
}
