// The line walk ends each paragraph at its carriage return and measures every candidate line
// with the owner's 100 % font, so the breaks do not depend on the zoom; only the drawing uses
// the scaled font and rectangles. Each paragraph is shaped once in each font: the 100 % shaping
// measures the candidate lines, the zoomed one widens the line rectangles and gives the glyphs
// the lines are drawn with.
#include "text/wrapped_text.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/font_cache.h"
#include "canvas/border_frames.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "fields/field_painter.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/gpk_records.h"
#include "text/glyph_mask.h"
#include "text/shaped_paragraph.h"
#include "text/text_measure.h"
#include "text/wrapped_layout_cache.h"

#include "engine/strtst.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

// The line walk has placed every break, so DrawText draws each line whole: breaking it again
// where its zoomed extent is a pixel wider than its rectangle would lose its last word.
constexpr std::uint32_t WRAPPED_LINE_FORMAT = DT_EXTERNALLEADING | DT_NOPREFIX;

int trunc_scaled(double v) {
    return int(std::trunc(v));
}

bool is_lead(std::string_view text, int i) {
    return i >= 0 && i < int(text.size()) && is_mbcs_lead_byte(static_cast<unsigned char>(text[i]));
}

const QFont *font_of(const GpkObject *owner) {
    return owner && owner->font ? &owner->font->qfont : nullptr;
}

bool is_justified(int justification) {
    return justification == TextLayoutWords::JUSTIFY_CENTER ||
           justification == TextLayoutWords::JUSTIFY_RIGHT;
}

std::uint32_t line_format(int justification) {
    if (justification == TextLayoutWords::JUSTIFY_CENTER) return WRAPPED_LINE_FORMAT | DT_CENTER;
    if (justification == TextLayoutWords::JUSTIFY_RIGHT) return WRAPPED_LINE_FORMAT | DT_RIGHT;
    return WRAPPED_LINE_FORMAT;
}

// FitLine over the paragraph text[from, to) of a measured text. The search for the longest
// prefix that fits tries a double-byte character at lo on its own where the midpoint cannot
// pass it.
int fit_measured_line(const GpkObject *owner, const ShapedParagraph &m, std::string_view text,
                      std::size_t from, std::size_t to, const EdgeRect *measure) {
    const int n = int(to - from);
    if (n <= 0) return 0;
    if (n == 1 || m.extent(from, to) <= owner->w) return n;
    const int width = measure ? measure->right - measure->left + 1 : owner->w;
    const std::string_view paragraph = text.substr(from, to - from);
    int lo = 0, hi = n;
    int mid = MbcsMidpoint(paragraph, 0, n);
    while (lo != hi) {
        if (m.extent(from, from + std::size_t(mid)) <= width)
            lo = mid;
        else
            hi = mid;
        if (hi - lo == 1 || (is_lead(paragraph, mid) && hi - lo == 2)) break;
        int next = MbcsMidpoint(paragraph, lo, hi);
        if (next == lo) {
            if (!is_lead(paragraph, lo) || lo + 2 >= hi) break;
            next = lo + 2;
        }
        mid = next;
    }
    const int k = lo;
    if (k < n && paragraph[std::size_t(k)] == ' ') return k + 1;
    for (int i = k; i > 0; --i)
        if (paragraph[std::size_t(i - 1)] == ' ') return i;
    return k;
}

// The end of the bytes of text[from, to) that DrawText shows: the blanks at a line's end take
// no room.
std::size_t drawn_end(std::string_view text, std::size_t from, std::size_t to) {
    while (to > from && text[to - 1] == ' ')
        --to;
    return to;
}

// A line's glyphs, where shaping gives what drawing its bytes would. A line that starts or ends
// inside a word is shaped on its own, since a ligature or a kerned pair may span its break;
// the others take their glyphs from the paragraph's shaping, and a justified one its width from
// its own bytes, as the pair with the blank after it may be kerned.
void take_glyphs(WrappedLine &line, const ShapedParagraph &paragraph, std::string_view text,
                 std::size_t paragraph_start, std::size_t paragraph_end, const QFont &scaled,
                 bool turned, bool justified) {
    if (line.length == 0) return;
    const std::size_t from = std::size_t(line.start), to = from + std::size_t(line.length);
    std::size_t end = to;
    if (!turned) end = drawn_end(text, from, to);
    const bool inside_word = (from > paragraph_start && text[from - 1] != ' ') ||
                             (to < paragraph_end && text[to - 1] != ' ');
    if (inside_word) {
        const ShapedParagraph alone(scaled, text.substr(from, end - from), from);
        if (!alone.drawable()) return;
        line.glyphs = alone.glyphs(from, end);
        line.width = alone.extent(from, end);
    } else {
        if (!paragraph.drawable()) return;
        line.glyphs = paragraph.glyphs(from, end);
        line.width = justified ? ByteExtent(scaled, text.substr(from, end - from))
                               : paragraph.extent(from, end);
    }
    line.shaped = true;
}

// One line as DrawText puts a single line: by the justification in the rectangle, clipped to
// it.
void draw_shaped_line(DrawContext *target, const WrappedLine &line, const EdgeRect &r,
                      std::uint32_t format) {
    int x = r.left;
    if (format & DT_CENTER)
        x = r.left + (r.right - r.left - line.width) / 2;
    else if (format & DT_RIGHT)
        x = r.right - line.width;
    target->extGlyphRunsOut(x, r.top, ETO_CLIPPED, &r, line.glyphs, line.width);
}

} // namespace

int NeedsWrap(const GpkObject *owner, std::string_view text) {
    const QFont *font = font_of(owner);
    if (!font || text.size() <= 1) return 0;
    return ShapedParagraph(*font, text).extent(0, text.size()) > owner->w ? 1 : 0;
}

int MbcsMidpoint(std::string_view text, int lo, int hi) {
    const int mid = (lo + hi) / 2;
    if (!is_multibyte_system()) return mid; // no byte leads a character
    // The walk also runs for texts that start with a single-byte character, so that a line of
    // mixed text is never split inside a character either.
    int i = lo;
    while (i < mid) {
        if (is_lead(text, i)) {
            if (i + 1 >= mid) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

int FitLine(const GpkObject *owner, std::string_view paragraph, const EdgeRect *measure) {
    const QFont *font = font_of(owner);
    if (paragraph.empty() || !font) return 0;
    const ShapedParagraph m(*font, paragraph);
    return fit_measured_line(owner, m, paragraph, 0, paragraph.size(), measure);
}

WrappedLayout LayOutWrapped(const GpkObject *owner, const TextLayoutWords &layout,
                            std::string_view text, double s, const QFont &scaled) {
    WrappedLayout out;
    const int x = owner->x, y = owner->y, w = owner->w, h = owner->h, p = owner->padding;
    out.measure = {x + p, y + p, x + w - p, y + h - p};
    out.draw.left = trunc_scaled((x + p + 1) * s);
    out.draw.top = trunc_scaled((y + p + 1) * s);
    out.draw.right = trunc_scaled((w - 2 * p) * s) + out.draw.left;
    out.draw.bottom = trunc_scaled((h - 2 * p) * s) + out.draw.top;
    out.object.left = trunc_scaled((x + 1) * s);
    out.object.top = trunc_scaled((y + 1) * s);
    out.object.right = trunc_scaled(w * s) + out.object.left;
    out.object.bottom = trunc_scaled(h * s) + out.object.top;
    const QFont *font = font_of(owner);
    if (!font || text.empty()) return out;
    out.line_height = LineHeightOf(*font);
    out.scaled_line_height = trunc_scaled(out.line_height * s);
    const int step = out.scaled_line_height;
    const bool turned = layout.rotation % 360 != 0;

    auto walk = [&](int first_top, bool keep) {
        EdgeRect line{out.draw.left, first_top, out.draw.right,
                      std::min(first_top + step, out.draw.bottom)};
        std::size_t at = 0, paragraph = 0;
        std::size_t measured_from = std::string_view::npos;
        std::optional<ShapedParagraph> at_100, at_scale;
        while (true) {
            const std::size_t cr = text.find('\r', at);
            const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
            const std::size_t rest = end - at;
            if (measured_from != paragraph) {
                const std::string_view whole = text.substr(paragraph, end - paragraph);
                at_100.emplace(*font, whole, paragraph);
                at_scale.emplace(scaled, whole, paragraph);
                measured_from = paragraph;
            }
            const int k = fit_measured_line(owner, *at_100, text, at, end, &out.measure);
            if (!turned && k > 0) {
                const int extent = at_scale->extent(at, at + std::size_t(k));
                if (extent > line.right - line.left + 1) line.right = line.left + extent + 1;
            }
            if (keep) {
                WrappedLine drawn;
                drawn.start = int(at);
                drawn.length = k;
                drawn.rect = line;
                take_glyphs(drawn, *at_scale, text, paragraph, end, scaled, turned,
                            is_justified(layout.justification));
                out.lines.push_back(std::move(drawn));
            }
            if (std::size_t(k) == rest) {
                if (cr == std::string_view::npos) break;
                at = cr + 1;
                if (at < text.size() && text[at] == '\n') ++at;
                paragraph = at;
            } else {
                at += std::size_t(k);
                if (k == 0 && step == 0) break;
            }
            const int top = line.bottom + 1;
            if (top > out.draw.bottom) break;
            line.top = top;
            line.bottom = std::min(top + step - 1, out.draw.bottom);
        }
        return line.bottom + 1;
    };

    int first_top = out.draw.top;
    if (layout.vertical == TextLayoutWords::VERTICAL_CENTER ||
        layout.vertical == TextLayoutWords::VERTICAL_BOTTOM) {
        const int used = walk(first_top, false) - out.draw.top;
        const int available = out.draw.bottom - out.draw.top;
        if (used < available)
            first_top = layout.vertical == TextLayoutWords::VERTICAL_CENTER
                            ? out.draw.top + ((available >> 1) - (used >> 1))
                            : out.draw.bottom - used;
    }
    walk(first_top, true);
    return out;
}

void DrawWrapped(CPR_WIN *window, const GpkObject *owner, const TextLayoutWords &layout,
                 std::string_view text, double s, WrappedLayoutCache *cache) {
    DrawContextLease dc(*window);
    if (!dc || !owner) return;
    const Font *scaled_font = owner->font;
    if (s != 1.0) {
        const std::string spec = ResolveFontSpec(window, owner->font_spec, s);
        if (const Font *f = GetCachedFont(window, spec.c_str(), layout.rotation)) scaled_font = f;
    }
    const QFont scaled = scaled_font ? scaled_font->qfont : QFont();
    const auto make = [&] { return LayOutWrapped(owner, layout, text, s, scaled); };
    std::optional<WrappedLayout> made;
    const WrappedLayout &lines =
        cache ? cache->layoutFor(*owner, layout, text, s, scaled, make) : made.emplace(make());
    PaintFieldFrame(window, dc.get(), owner, EdgeRect{});
    PaintFieldBorder(window, dc.get(), owner, lines.object);
    if (text.empty() || !scaled_font) return;

    const int width = lines.draw.right - lines.draw.left;
    const int height = lines.draw.bottom - lines.draw.top;
    std::unique_ptr<GlyphMask> mask;
    if (owner->texture) {
        if (height <= 0 || width == 0) return;
        mask = std::make_unique<GlyphMask>(width, height);
        if (!mask->context()) return;
    }
    DrawContext *target = mask ? mask->context() : dc.get();
    {
        SavedDrawState saved(target);
        if (!mask) {
            target->setBkMode(TRANSPARENT);
            target->setBkColor(owner->bgc);
            target->setTextColor(owner->fgc);
        }
        target->setTextAlign(TA_LEFT | TA_TOP);
        target->selectFont(SelectedFont{scaled, scaled_font->escapement});
        const std::uint32_t format = line_format(layout.justification);
        const int first_top = lines.lines.empty() ? 0 : lines.lines.front().rect.top;
        const bool turned = layout.rotation % 360 != 0;
        for (const WrappedLine &line : lines.lines) {
            if (line.length == 0) continue;
            EdgeRect r = line.rect;
            if (mask) {
                r.right -= r.left;
                r.left = 0;
                r.top -= first_top;
                r.bottom -= first_top;
            }
            if (line.shaped) {
                if (turned)
                    target->extGlyphRunsOut(r.left, r.top, 0, nullptr, line.glyphs, line.width);
                else
                    draw_shaped_line(target, line, r, format);
                continue;
            }
            const std::size_t from = std::size_t(line.start);
            const std::size_t to = from + std::size_t(line.length);
            if (turned)
                target->textOut(r.left, r.top, TextOfBytes(text.substr(from, to - from)));
            else
                DrawTextInContext(target,
                                  TextOfBytes(text.substr(from, drawn_end(text, from, to) - from)),
                                  r, format);
        }
    }
    if (mask) mask->paintFill(owner->texture, dc.get(), lines.draw, s, s);
}
