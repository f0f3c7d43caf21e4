#include "platform/gui/fonts.h"

#include "platform/gui/ansi_text.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

bool is_prefix_of(std::string_view field, std::string_view word) {
    return field.size() <= word.size() && word.substr(0, field.size()) == field;
}

bool read_int(std::string_view field, int &out) {
    out = 0;
    if (field.empty()) return true; // an empty flag field reads as 0
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
    return error == std::errc() && end == field.data() + field.size();
}

void set_face(LogFont &font, std::string_view face) {
    std::size_t n = std::min(face.size(), std::size_t(LF_FACESIZE - 1));
    std::memcpy(font.lfFaceName, face.data(), n);
    font.lfFaceName[n] = '\0';
}

int cell_height_at(QFont font, int pixel_size) {
    font.setPixelSize(pixel_size);
    QFontMetrics m(font);
    return m.ascent() + m.descent();
}

// The largest pixel size whose cell is no taller than the asked one, for positive heights;
// measured only up to MAX_FONT_PIXELS, since the metrics are wrong beyond it.
int em_for_cell_height(const QFont &font, int cell) {
    int measured = std::min(cell, MAX_FONT_PIXELS);
    int at_cell = cell_height_at(font, measured);
    long long guess = at_cell > 0 ? static_cast<long long>(cell) * measured / at_cell : measured;
    int em = int(std::clamp<long long>(guess, 1, MAX_FONT_PIXELS));
    while (em > 1 && cell_height_at(font, em) > cell)
        --em;
    while (em < MAX_FONT_PIXELS && cell_height_at(font, em + 1) <= cell)
        ++em;
    return em;
}

// The classic average character width: lower-case letters and the blank weighted by their
// frequency in English text, per thousand.
int weighted_average_width(const QFont &font) {
    static constexpr int letter_weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                               56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    constexpr int blank_weight = 166;
    QFontMetricsF m(font);
    double sum = blank_weight * m.horizontalAdvance(QChar(u' '));
    for (int i = 0; i < 26; ++i)
        sum += letter_weights[i] * m.horizontalAdvance(QChar(u'a' + i));
    return int(std::lround(sum / 1000.0));
}

} // namespace

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    long long half = std::llabs(c) / 2;
    long long q = ((p < 0) != (c < 0)) ? -((std::llabs(p) + half) / std::llabs(c))
                                       : (std::llabs(p) + half) / std::llabs(c);
    return static_cast<int>(q);
}

bool font_spec_to_logfont(std::string_view spec, LogFont &out) {
    std::string_view fields[6];
    std::size_t count = 0;
    if (spec.find('#') == std::string_view::npos) return false;
    while (count < 6) {
        std::size_t mark = spec.find('#');
        fields[count++] = spec.substr(0, mark);
        if (mark == std::string_view::npos) break;
        spec.remove_prefix(mark + 1);
    }
    if (count < 6) return false;
    LogFont font;
    int size = 0, italic = 0, underline = 0, strikeout = 0;
    if (is_prefix_of(fields[2], "Normal"))
        font.lfWeight = FW_NORMAL;
    else if (is_prefix_of(fields[2], "Bold"))
        font.lfWeight = FW_BOLD;
    else
        return false;
    if (!read_int(fields[1], size) || !read_int(fields[3], italic) ||
        !read_int(fields[4], underline) || !read_int(fields[5], strikeout))
        return false;
    font.lfHeight = -MulDiv(std::clamp(size, -MAX_FONT_POINTS, MAX_FONT_POINTS), LOGICAL_DPI, 72);
    font.lfItalic = italic != 0;
    font.lfUnderline = underline != 0;
    font.lfStrikeOut = strikeout != 0;
    set_face(font, fields[0]);
    out = font;
    return true;
}

LogFont stock_system_logfont() {
    LogFont font;
    font.lfHeight = 16;
    font.lfWeight = FW_BOLD;
    set_face(font, "System");
    return font;
}

Font create_font(const LogFont &logfont) {
    QFont font(ansi_to_qstring(logfont.lfFaceName));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(
        QFont::Weight(logfont.lfWeight > 0 ? std::clamp(logfont.lfWeight, 1, 1000) : FW_NORMAL));
    font.setItalic(logfont.lfItalic);
    font.setUnderline(logfont.lfUnderline);
    font.setStrikeOut(logfont.lfStrikeOut);
    int height = logfont.lfHeight;
    if (height < 0)
        font.setPixelSize(height < -MAX_FONT_PIXELS ? MAX_FONT_PIXELS : -height);
    else
        font.setPixelSize(em_for_cell_height(font, height > 0 ? height : 16));
    if (logfont.lfWidth > 0) {
        // A width asks for glyphs stretched from their natural average width.
        int natural = weighted_average_width(font);
        if (natural > 0)
            font.setStretch(std::clamp(MulDiv(logfont.lfWidth, 100, natural), 1, 4000));
    }
    return {font, logfont.lfEscapement, logfont};
}

TextMetric text_metrics(const QFont &font) {
    QFontMetrics m(font);
    TextMetric tm;
    tm.tmAscent = m.ascent();
    tm.tmDescent = m.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
    tm.tmExternalLeading = std::max(0, m.leading());
    tm.tmAveCharWidth = weighted_average_width(font);
    tm.tmMaxCharWidth = m.maxWidth();
    tm.tmWeight = font.weight();
    tm.tmItalic = font.italic();
    tm.tmUnderlined = font.underline();
    tm.tmStruckOut = font.strikeOut();
    tm.tmPitchAndFamily = QFontInfo(font).fixedPitch() ? 0 : 1; // bit set: variable pitch
    return tm;
}

QSize text_extent(const QFont &font, const QString &text) {
    QFontMetrics m(font);
    return {m.horizontalAdvance(text), m.ascent() + m.descent()};
}

QString realised_family(const QFont &font) {
    return QFontInfo(font).family();
}

QTransform escapement_transform(QPointF origin, int escapement) {
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.rotate(-escapement / 10.0); // y grows downwards, so counter-clockwise is negative
    return t;
}

const std::string &drawn_font_family(const std::string &face) {
    static std::map<std::string, std::string> resolved;
    if (auto known = resolved.find(face); known != resolved.end()) return known->second;
    std::string family;
    if (FcPattern *pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8 *name = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
                family = reinterpret_cast<const char *>(name);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return resolved.emplace(face, family).first->second;
}

bool install_font_configuration() {
    QFile file(":/platform/fonts/fonts.conf");
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = file.readAll();
    // Built from nothing rather than added to the machine's own, whose rules (the aliases a font
    // package installs, say) would decide faces differently from one machine to the next.
    FcConfig *config = FcConfigCreate();
    if (!config) return false;
    const bool loaded = FcConfigParseAndLoadFromMemory(
                            config, reinterpret_cast<const FcChar8 *>(text.constData()), FcTrue) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
    return loaded;
}
