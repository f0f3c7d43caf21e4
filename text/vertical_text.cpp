// Cells are Shift-JIS whatever the system language (the conversion makes them so), so a
// double-byte cell is decoded with that page and a single byte with the system's own.
#include "text/vertical_text.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/font_cache.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "records/gpk_records.h"
#include "text/text_measure.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/strtst.h"
#include "engine/symbol_types.h"

#include <QString>

#include <cmath>
#include <cstdint>

int DigitKanjiMode = 1;

namespace {

constexpr std::uint16_t KANJI_DIGITS[10] = {0x815A, 0x88EA, 0x93F1, 0x8E4F, 0x8E6C,
                                            0x8CDC, 0x985A, 0x8EB5, 0x94AA, 0x8BE3};
constexpr std::uint16_t FULL_WIDTH_ZERO = 0x824F;
constexpr std::uint16_t VERTICAL_DASH = 0x836D;
constexpr unsigned char VOICED_MARK = 0xDE, SEMI_VOICED_MARK = 0xDF;

// The full-width forms of the half-width katakana 0xA1 to 0xDF.
constexpr std::uint16_t FULL_WIDTH_KANA[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348,
    0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A,
    0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360,
    0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374,
    0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B};

void append_code(std::string &out, std::uint16_t code) {
    out += char(code >> 8);
    out += char(code & 0xFF);
}

bool lead_at(std::string_view text, std::size_t i) {
    return i < text.size() && is_mbcs_lead_byte(static_cast<unsigned char>(text[i]));
}

// Bytes of the character at i: 2 for a lead byte with its trail, else 1.
std::size_t character_length(std::string_view text, std::size_t i) {
    return lead_at(text, i) && i + 1 < text.size() ? 2 : 1;
}

bool crlf_at(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n';
}

QString cell_text(const std::string &bytes) {
    if (bytes.size() == 2) return TextOfShiftJisBytes(bytes);
    return TextOfBytes(bytes);
}

int trunc_of(double v) {
    return int(std::trunc(v));
}

} // namespace

std::string ToVerticalForms(std::string_view text, int *columns) {
    if (text.empty()) {
        if (columns) *columns = 0;
        return std::string(text);
    }
    int count = 1;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (lead_at(text, i)) {
            if (i + 1 >= text.size()) {
                out += char(b);
                break;
            }
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            const std::uint16_t code = std::uint16_t(b << 8 | trail);
            if (DigitKanjiMode == 1 && code >= FULL_WIDTH_ZERO && code <= FULL_WIDTH_ZERO + 9)
                append_code(out, KANJI_DIGITS[code - FULL_WIDTH_ZERO]);
            else
                out.append(text.substr(i, 2));
            ++i;
        } else if (b >= '0' && b <= '9') {
            append_code(out, DigitKanjiMode == 1 ? KANJI_DIGITS[b - '0']
                                                 : std::uint16_t(FULL_WIDTH_ZERO + (b - '0')));
        } else if (b == '-') {
            append_code(out, VERTICAL_DASH);
        } else if (is_halfwidth_katakana(b)) {
            std::uint16_t code = FULL_WIDTH_KANA[b - 0xA1];
            if (i + 1 < text.size()) {
                const auto mark = static_cast<unsigned char>(text[i + 1]);
                if (mark == VOICED_MARK || mark == SEMI_VOICED_MARK) {
                    code = std::uint16_t(code + (mark == VOICED_MARK ? 1 : 2));
                    ++i;
                }
            }
            append_code(out, code);
        } else if (b == '\t') {
            continue;
        } else if (crlf_at(text, i)) {
            ++count;
            out += "\r\n";
            ++i;
        } else {
            out += char(b);
        }
    }
    if (columns) *columns = count;
    return out;
}

int LongestColumn(std::string_view text) {
    int longest = 0, count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (crlf_at(text, i)) {
            longest = std::max(longest, count);
            count = 0;
            i += 2;
            continue;
        }
        ++count;
        if (lead_at(text, i) && i + 1 >= text.size()) break;
        i += character_length(text, i);
    }
    return std::max(longest, count);
}

VerticalLayout LayOutVertical(CPR_WIN *window, const GpkObject *owner,
                              const TextLayoutWords &layout, std::string_view text, double scale) {
    VerticalLayout out;
    const int x = owner->x, y = owner->y, w = owner->w, h = owner->h;
    out.frame.left = trunc_of((x + 1) * scale);
    out.frame.top = trunc_of((y + 1) * scale);
    out.frame.right = trunc_of(w * scale) + out.frame.left;
    out.frame.bottom = trunc_of(h * scale) + out.frame.top;
    if (text.empty() || !owner->font) return out;
    int columns = 0;
    const std::string t = ToVerticalForms(text, &columns);
    const int n = LongestColumn(t);
    if (n == 0) return out;
    const TextMetric tm = text_metrics(owner->font->qfont);
    const int line = tm.tmHeight + tm.tmExternalLeading;
    const int widest = tm.tmMaxCharWidth;
    if (line <= 0 || widest <= 0) return out;
    double ratio = double(h) / (double(n) * line);
    if (trunc_of(columns * widest * ratio) > w) ratio = double(w) / (double(widest) * columns);
    const double s = ratio * scale;
    out.step = trunc_of(line * s);
    out.font_spec = ResolveFontSpec(window, owner->font_spec, s);
    const Font *font = GetCachedFont(window, out.font_spec.c_str(), layout.rotation);
    if (!font) return out;
    const TextMetric scaled = text_metrics(font->qfont);
    const int column_width = scaled.tmMaxCharWidth;
    const int scaled_line = scaled.tmHeight + scaled.tmExternalLeading;
    int cx = out.frame.right - column_width, cy = out.frame.top;
    for (std::size_t i = 0; i < t.size();) {
        if (crlf_at(t, i)) {
            cx -= column_width;
            cy = out.frame.bottom - LongestColumn(std::string_view(t).substr(i + 1)) * scaled_line;
            i += 2;
            continue;
        }
        const std::size_t length = character_length(t, i);
        out.cells.push_back({t.substr(i, length), cx, cy});
        cy += out.step;
        i += length;
    }
    return out;
}

void DrawVertical(CPR_WIN *window, const GpkObject *owner, const TextLayoutWords &layout,
                  std::string_view text, double scale) {
    if (text.empty() || !owner) return;
    const VerticalLayout cells = LayOutVertical(window, owner, layout, text, scale);
    DrawContextLease dc(*window);
    if (!dc) return;
    SavedDrawState saved(dc.get());
    dc->setBkMode(TRANSPARENT);
    dc->setBkColor(owner->bgc);
    dc->setTextAlign(TA_LEFT | TA_TOP);
    dc->setTextColor(owner->fgc);
    if (const Font *font = cells.font_spec.empty()
                               ? nullptr
                               : GetCachedFont(window, cells.font_spec.c_str(), layout.rotation)) {
        dc->selectFont(SelectedFont{font->qfont, font->escapement});
        for (const VerticalCell &cell : cells.cells)
            dc->textOut(cell.x, cell.y, cell_text(cell.bytes));
    }
    dc->selectPen(make_pen(PS_SOLID, 1, 0x000000));
    dc->selectBrush(hollow_brush());
    dc->rectangle(cells.frame.left, cells.frame.top, cells.frame.right + 1, cells.frame.bottom + 1);
}

Symbol *bi_digit_kanji(Symbol *argument) {
    if (!argument || !(argument->flags & FLAG_LOGICAL)) return MUSYM;
    DigitKanjiMode = is_logical_word(argument, "yes") ? 1 : 0;
    return YESSYM;
}
