// The line walk ends each paragraph at its carriage return and measures every candidate line
// with the owner's 100 % font, so the breaks do not depend on the zoom; only the drawing uses
// the scaled font and rectangles.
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
#include "text/text_measure.h"

#include "engine/text/strtst.h"

#include <cmath>
#include <string>

namespace {

constexpr std::uint32_t WRAPPED_LINE_FORMAT =
    DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX | DT_EDITCONTROL;

int trunc_scaled(double v) {
    return int(std::trunc(v));
}

bool is_lead(std::string_view text, int i) {
    return i >= 0 && i < int(text.size()) && is_mbcs_lead_byte(static_cast<unsigned char>(text[i]));
}

const QFont *font_of(const GpkObject *owner) {
    return owner && owner->font ? &owner->font->qfont : nullptr;
}

std::uint32_t line_format(int justification) {
    if (justification == TextLayoutWords::JUSTIFY_CENTER) return WRAPPED_LINE_FORMAT | DT_CENTER;
    if (justification == TextLayoutWords::JUSTIFY_RIGHT) return WRAPPED_LINE_FORMAT | DT_RIGHT;
    return WRAPPED_LINE_FORMAT;
}

// The search for the longest prefix that fits; a double-byte character at lo that the midpoint
// cannot pass is tried on its own.
int longest_fitting_prefix(const QFont &font, std::string_view text, int width) {
    const int n = int(text.size());
    int lo = 0, hi = n;
    int mid = MbcsMidpoint(text, 0, n);
    while (lo != hi) {
        if (ByteExtent(font, text.substr(0, std::size_t(mid))) <= width)
            lo = mid;
        else
            hi = mid;
        if (hi - lo == 1 || (is_lead(text, mid) && hi - lo == 2)) break;
        int next = MbcsMidpoint(text, lo, hi);
        if (next == lo) {
            if (!is_lead(text, lo) || lo + 2 >= hi) break;
            next = lo + 2;
        }
        mid = next;
    }
    return lo;
}

} // namespace

int NeedsWrap(const GpkObject *owner, std::string_view text) {
    const QFont *font = font_of(owner);
    if (!font || text.size() <= 1) return 0;
    return ByteExtent(*font, text) > owner->w ? 1 : 0;
}

int MbcsMidpoint(std::string_view text, int lo, int hi) {
    const int mid = (lo + hi) / 2;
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
    const int n = int(paragraph.size());
    const QFont *font = font_of(owner);
    if (n == 0 || !font) return 0;
    if (!NeedsWrap(owner, paragraph)) return n;
    const int width = measure ? measure->right - measure->left + 1 : owner->w;
    int k = longest_fitting_prefix(*font, paragraph, width);
    if (k < n && paragraph[std::size_t(k)] == ' ') return k + 1;
    for (int i = k; i > 0; --i)
        if (paragraph[std::size_t(i - 1)] == ' ') return i;
    return k;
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
        std::size_t at = 0;
        while (true) {
            const std::size_t cr = text.find('\r', at);
            const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
            const std::string_view rest = text.substr(at, end - at);
            const int k = FitLine(owner, rest, &out.measure);
            if (!turned && k > 0) {
                const int extent = ByteExtent(scaled, rest.substr(0, std::size_t(k)));
                if (extent > line.right - line.left + 1) line.right = line.left + extent + 1;
            }
            if (keep) out.lines.push_back({int(at), k, line});
            if (std::size_t(k) == rest.size()) {
                if (cr == std::string_view::npos) break;
                at = cr + 1;
                if (at < text.size() && text[at] == '\n') ++at;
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
                 std::string_view text, double s) {
    DrawContextLease dc(*window);
    if (!dc || !owner) return;
    const Font *scaled_font = owner->font;
    if (s != 1.0) {
        const std::string spec = ResolveFontSpec(window, owner->font_spec, s);
        if (const Font *f = GetCachedFont(window, spec.c_str(), layout.rotation)) scaled_font = f;
    }
    const QFont scaled = scaled_font ? scaled_font->qfont : QFont();
    const WrappedLayout lines = LayOutWrapped(owner, layout, text, s, scaled);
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
        for (const WrappedLine &line : lines.lines) {
            if (line.length == 0) continue;
            EdgeRect r = line.rect;
            if (mask) {
                r.right -= r.left;
                r.left = 0;
                r.top -= first_top;
                r.bottom -= first_top;
            }
            const QString piece =
                TextOfBytes(text.substr(std::size_t(line.start), std::size_t(line.length)));
            if (layout.rotation % 360 != 0)
                target->textOut(r.left, r.top, piece);
            else
                DrawTextInContext(target, piece, r, format);
        }
    }
    if (mask) mask->paintFill(owner->texture, dc.get(), lines.draw, s, s);
}
