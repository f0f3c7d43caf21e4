#include "text/html_renderer.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/fonts.h"
#include "text/html_nesting.h"

#include <litehtml.h>

#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// What the renderer gives every element before the document's own rules.
constexpr const char *HTML_DEFAULT_SHEET = R"css(
html,address,blockquote,body,dd,div,dl,dt,fieldset,form,frame,frameset,h1,h2,h3,h4,h5,h6,
noframes,ol,p,ul,center,dir,hr,menu,pre{display:block}
li{display:list-item}
head,style,script,title,meta,link{display:none}
table{display:table;border-collapse:separate;border-spacing:2px}
tr{display:table-row} thead{display:table-header-group} tbody{display:table-row-group}
tfoot{display:table-footer-group} td,th{display:table-cell;padding:1px}
th{font-weight:bold;text-align:center}
caption{display:table-caption;text-align:center}
body{display:block;margin:8px}
h1{font-size:2em;margin:.67em 0;font-weight:bold} h2{font-size:1.5em;margin:.75em 0;font-weight:bold}
h3{font-size:1.17em;margin:.83em 0;font-weight:bold} h4{margin:1.12em 0;font-weight:bold}
h5{font-size:.83em;margin:1.5em 0;font-weight:bold} h6{font-size:.75em;margin:1.67em 0;font-weight:bold}
p,blockquote,ul,ol,dl,pre{margin:1em 0}
blockquote{margin-left:40px;margin-right:40px}
ul,ol,dir,menu{padding-left:40px} ul{list-style-type:disc} ol{list-style-type:decimal}
b,strong{font-weight:bold} i,em,cite,var,address{font-style:italic}
u,ins{text-decoration:underline} s,strike,del{text-decoration:line-through}
pre,code,tt,kbd,samp{font-family:monospace} pre{white-space:pre}
center{text-align:center} small{font-size:smaller} big{font-size:larger}
sub{vertical-align:sub;font-size:smaller} sup{vertical-align:super;font-size:smaller}
a{text-decoration:underline}
hr{border:1px inset;margin:.5em 0}
br{display:block}
img{display:inline-block}
)css";

ColorRef color_of(const litehtml::web_color &c) {
    return make_color(c.red, c.green, c.blue);
}

EdgeRect edge_rect_of(const litehtml::position &p) {
    return EdgeRect{p.x, p.y, p.x + p.width, p.y + p.height};
}

// The first family of a CSS font-family list, without quotes.
std::string first_family(const char *families) {
    std::string name(families ? families : "");
    const std::size_t comma = name.find(',');
    if (comma != std::string::npos) name.resize(comma);
    const std::size_t start = name.find_first_not_of(" \t'\"");
    const std::size_t end = name.find_last_not_of(" \t'\"");
    if (start == std::string::npos) return "Times New Roman";
    name = name.substr(start, end - start + 1);
    if (name == "serif" || name == "Times") return "Times New Roman";
    if (name == "sans-serif") return "Arial";
    if (name == "monospace") return "Courier New";
    return name;
}

// Fonts outlive the documents that ask for them, so that each word is measured and shaped
// once for all the objects that use the font, not once per drawing.
struct ShapedWord {
    QList<QGlyphRun> runs; // relative to the word's left end on its base line
    int width = 0;         // device pixels
};

struct ScaledFont {
    Font layout; // the document's pixels
    QFont drawn; // the same font at the drawing's scale
    QFontMetricsF metrics{layout.qfont};
    litehtml::font_metrics fm;
    // Decoration lines are drawn with the text itself; only plain fonts draw shaped words.
    bool shapes = false;
    std::unordered_map<std::string, qreal> widths;
    std::unordered_map<std::uint32_t, qreal> kernings; // by the pair's two UTF-16 units
    std::unordered_map<std::string, std::optional<ShapedWord>> words;
};

using FontKey = std::tuple<std::string, int, int, bool, unsigned, int>;

// Bounds on what the caches hold; past them they start again empty.
constexpr std::size_t MAX_CACHED_FONTS = 64;
constexpr std::size_t MAX_CACHED_WORDS = 4096;

// Left to the process's end on purpose: fonts must not outlive the toolkit in static teardown.
std::map<FontKey, std::unique_ptr<ScaledFont>> &font_cache() {
    static auto *fonts = new std::map<FontKey, std::unique_ptr<ScaledFont>>;
    return *fonts;
}

ScaledFont &cached_font(const std::string &family, int pixels, int weight, bool italic,
                        unsigned decoration, int scale) {
    const FontKey key{family, pixels, weight, italic, decoration, scale};
    std::unique_ptr<ScaledFont> &slot = font_cache()[key];
    if (slot) return *slot;
    LogFont lf;
    lf.lfHeight = -pixels;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = (decoration & litehtml::font_decoration_underline) ? 1 : 0;
    lf.lfStrikeOut = (decoration & litehtml::font_decoration_linethrough) ? 1 : 0;
    // The family fontconfig picks for the name, as the written page names it too.
    const std::string &drawn = drawn_font_family(family);
    const std::string face =
        qstring_to_ansi(QString::fromStdString(drawn.empty() ? family : drawn));
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    slot = std::make_unique<ScaledFont>();
    slot->layout = ::create_font(lf);
    slot->metrics = QFontMetricsF(slot->layout.qfont);
    lf.lfHeight *= scale;
    slot->drawn = ::create_font(lf).qfont;
    // Outlines snapped to the pixel grid only vertically, as browsers on this system draw
    // them: advances stay fractional, stems and base lines sharp.
    slot->drawn.setHintingPreference(QFont::PreferVerticalHinting);
    slot->shapes = !slot->drawn.underline() && !slot->drawn.strikeOut() && !slot->drawn.overline();
    const TextMetric tm = text_metrics(slot->layout.qfont);
    slot->fm.ascent = tm.tmAscent;
    slot->fm.descent = tm.tmDescent;
    slot->fm.height = tm.tmHeight;
    slot->fm.x_height = int(std::lround(slot->metrics.xHeight()));
    slot->fm.draw_spaces = lf.lfUnderline || lf.lfStrikeOut;
    return *slot;
}

// Called before a document asks for fonts, never while one holds them.
void bound_font_cache() {
    if (font_cache().size() > MAX_CACHED_FONTS) font_cache().clear();
}

qreal measured_width(ScaledFont &f, const char *text) {
    if (f.widths.size() > MAX_CACHED_WORDS) f.widths.clear();
    auto [at, added] = f.widths.try_emplace(text, 0.0);
    if (added) at->second = f.metrics.horizontalAdvance(QString::fromUtf8(text));
    return at->second;
}

// How much closer two characters sit than their own advances: a browser shapes the words and
// spaces of one font as one text, so a word and the space after it kern ("A " is narrower).
qreal kerning(ScaledFont &f, QChar left, QChar right) {
    if (f.kernings.size() > MAX_CACHED_WORDS) f.kernings.clear();
    auto [at, added] =
        f.kernings.try_emplace(std::uint32_t(left.unicode()) << 16 | right.unicode());
    if (added)
        at->second = f.metrics.horizontalAdvance(QString(left) + right) -
                     f.metrics.horizontalAdvance(left) - f.metrics.horizontalAdvance(right);
    return at->second;
}

// Glyph origins to the nearest quarter pixel, the steps the rasteriser keeps glyphs at: the
// rasteriser itself would take the quarter below, a browser takes the nearest.
qreal quarter_pixel(qreal x) {
    return std::round(x * 4) / 4;
}

std::optional<ShapedWord> shape_word(const QFont &font, const QString &text) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return std::nullopt;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid() || line.textLength() != text.size()) return std::nullopt;
    ShapedWord word;
    word.runs = line.glyphRuns();
    for (QGlyphRun &run : word.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &at : positions)
            at.ry() -= line.ascent();
        run.setPositions(positions);
    }
    word.width = int(std::lround(line.naturalTextWidth()));
    return word;
}

// The word shaped in the drawn font, or none when it must be drawn as text.
const ShapedWord *shaped_word(ScaledFont &f, const char *text) {
    if (!f.shapes) return nullptr;
    if (f.words.size() > MAX_CACHED_WORDS) f.words.clear();
    auto [at, added] = f.words.try_emplace(text);
    if (added) at->second = shape_word(f.drawn, QString::fromUtf8(text));
    return at->second ? &*at->second : nullptr;
}

class DrawContextContainer : public litehtml::document_container {
public:
    DrawContextContainer(DrawContext *dc, const HtmlRenderRequest &request)
        : dc_(dc), width_(request.width), height_(request.height), printing_(request.printing),
          scale_(std::max(1, request.scale)) {}

    litehtml::uint_ptr create_font(const char *face, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics *fm) override {
        ScaledFont &font =
            cached_font(first_family(face), std::max(1, std::min(size, MAX_FONT_PIXELS)), weight,
                        italic == litehtml::fontStyleItalic, decoration, scale_);
        if (fm) *fm = font.fm;
        return reinterpret_cast<litehtml::uint_ptr>(&font);
    }
    void delete_font(litehtml::uint_ptr) override {}
    // The layout asks for every word and space once, in the document's order, and places
    // whole pixels: each answer is the step between the rounded ends of a fractional run, so
    // that a line of words is as wide as its fractional advances, not one rounding per word.
    // Texts in one font after each other kern as one text.
    int text_width(const char *text, litehtml::uint_ptr font) override {
        ScaledFont &f = font_of(font);
        const QString units = QString::fromUtf8(text);
        if (&f == last_font_ && !units.isEmpty() && !last_unit_.isNull())
            pen_ += kerning(f, last_unit_, units.front());
        last_font_ = &f;
        last_unit_ = units.isEmpty() ? QChar() : units.back();
        pen_at_[text] = pen_;
        pen_ += measured_width(f, text);
        const long begun = reported_;
        reported_ = std::lround(pen_);
        return int(reported_ - begun);
    }
    void draw_text(litehtml::uint_ptr, const char *text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position &pos) override {
        if (!dc_) return;
        ScaledFont &f = font_of(font);
        const ShapedWord *word = shaped_word(f, text);
        const SelectedFont old_font = dc_->selectFont({f.drawn, 0});
        const ColorRef old_color = dc_->setTextColor(color_of(color));
        const int old_mode = dc_->setBkMode(TRANSPARENT);
        const int old_align = dc_->setTextAlign(TA_LEFT | TA_TOP);
        if (word)
            dc_->extGlyphRunsOut(pos.x * scale_, pos.y * scale_, 0, nullptr,
                                 placed_runs(word->runs, fraction_of(text, pos) * scale_),
                                 word->width);
        else
            dc_->textOut(pos.x * scale_, pos.y * scale_, QString::fromUtf8(text));
        dc_->setTextAlign(old_align);
        dc_->setBkMode(old_mode);
        dc_->setTextColor(old_color);
        dc_->selectFont(old_font);
    }
    int pt_to_px(int pt) const override { return pt * LOGICAL_DPI / 72; }
    int get_default_font_size() const override { return 16; }
    const char *get_default_font_name() const override { return "Times New Roman"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker &marker) override {
        if (!dc_ || marker.marker_type == litehtml::list_style_type_none) return;
        const EdgeRect box = scaled(edge_rect_of(marker.pos));
        const Brush brush = solid_brush(color_of(marker.color));
        if (marker.marker_type == litehtml::list_style_type_disc) {
            const Pen old_pen = dc_->selectPen(null_pen());
            const Brush old_brush = dc_->selectBrush(brush);
            dc_->ellipse(box.left, box.top, box.right + 1, box.bottom + 1);
            dc_->selectBrush(old_brush);
            dc_->selectPen(old_pen);
        } else if (marker.marker_type == litehtml::list_style_type_circle) {
            dc_->frameRect(box, brush);
        } else {
            dc_->fillRect(box, brush);
        }
    }
    void load_image(const char *src, const char *baseurl, bool) override { image_of(src, baseurl); }
    void get_image_size(const char *src, const char *baseurl, litehtml::size &sz) override {
        const QImage *image = image_of(src, baseurl);
        sz.width = image ? image->width() : 0;
        sz.height = image ? image->height() : 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint &bg) override {
        if (!dc_) return;
        if (bg.color.alpha > 0)
            dc_->fillRect(scaled(edge_rect_of(bg.clip_box)), solid_brush(color_of(bg.color)));
        if (bg.image.empty()) return;
        const QImage *image = image_of(bg.image.c_str(), bg.baseurl.c_str());
        if (!image || image->isNull()) return;
        const int w = bg.image_size.width > 0 ? bg.image_size.width : image->width();
        const int h = bg.image_size.height > 0 ? bg.image_size.height : image->height();
        dc_->stretchImage(bg.position_x * scale_, bg.position_y * scale_, w * scale_, h * scale_,
                          *image, image->rect(), SRCCOPY);
    }
    void draw_borders(litehtml::uint_ptr, const litehtml::borders &b, const litehtml::position &p,
                      bool) override {
        if (!dc_) return;
        const auto side = [&](const litehtml::border &border, EdgeRect rect) {
            if (border.width <= 0 || border.style == litehtml::border_style_none ||
                border.style == litehtml::border_style_hidden)
                return;
            dc_->fillRect(scaled(rect), solid_brush(color_of(border.color)));
        };
        const int right = p.x + p.width, bottom = p.y + p.height;
        side(b.top, {p.x, p.y, right, p.y + b.top.width});
        side(b.bottom, {p.x, bottom - b.bottom.width, right, bottom});
        side(b.left, {p.x, p.y, p.x + b.left.width, bottom});
        side(b.right, {right - b.right.width, p.y, right, bottom});
    }
    void set_caption(const char *) override {}
    void set_base_url(const char *) override {}
    void link(const std::shared_ptr<litehtml::document> &,
              const litehtml::element::ptr &) override {}
    void on_anchor_click(const char *, const litehtml::element::ptr &) override {}
    void set_cursor(const char *) override {}
    void transform_text(litehtml::tstring &text, litehtml::text_transform tt) override {
        QString q = QString::fromUtf8(text.c_str());
        if (tt == litehtml::text_transform_uppercase)
            q = q.toUpper();
        else if (tt == litehtml::text_transform_lowercase)
            q = q.toLower();
        else if (tt == litehtml::text_transform_capitalize && !q.isEmpty())
            q[0] = q[0].toUpper();
        text = q.toStdString();
    }
    // Nothing is fetched: imported sheets stay empty.
    void import_css(litehtml::tstring &text, const litehtml::tstring &,
                    litehtml::tstring &) override {
        text.clear();
    }
    void set_clip(const litehtml::position &pos, const litehtml::border_radiuses &, bool,
                  bool) override {
        if (!dc_) return;
        clips_.push_back(dc_->clipRegion());
        dc_->intersectClipRect(scaled(edge_rect_of(pos)));
    }
    void del_clip() override {
        if (!dc_ || clips_.empty()) return;
        const std::optional<QRegion> saved = clips_.back();
        clips_.pop_back();
        dc_->selectClipRegion(saved ? &*saved : nullptr);
    }
    void get_client_rect(litehtml::position &client) const override {
        client = litehtml::position(0, 0, width_, height_);
    }
    std::shared_ptr<litehtml::element>
    create_element(const char *, const litehtml::string_map &,
                   const std::shared_ptr<litehtml::document> &) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features &media) const override {
        media.type = printing_ ? litehtml::media_type_print : litehtml::media_type_screen;
        media.width = media.device_width = width_;
        media.height = media.device_height = height_;
        media.color = 8;
        media.color_index = 0;
        media.monochrome = 0;
        media.resolution = LOGICAL_DPI;
    }
    void get_language(litehtml::tstring &language, litehtml::tstring &culture) const override {
        language = "en";
        culture.clear();
    }

private:
    // How far right of its whole pixel the word starts in the fractional run of its line: the
    // distance from the line's first drawn word by the pen of the measuring, where that agrees
    // with the placed pixels to within one (an inline box's margin or padding between them
    // starts the run again).
    qreal fraction_of(const char *text, const litehtml::position &pos) {
        const auto measured = pen_at_.find(text);
        if (measured == pen_at_.end()) {
            run_y_ = -1;
            return 0;
        }
        const qreal along = run_x_ + (measured->second - run_pen_) - pos.x;
        if (pos.y == run_y_ && pos.x >= last_x_ && std::abs(along) < 1) {
            last_x_ = pos.x;
            return along;
        }
        run_y_ = pos.y;
        run_x_ = last_x_ = pos.x;
        run_pen_ = measured->second;
        return 0;
    }
    static QList<QGlyphRun> placed_runs(const QList<QGlyphRun> &runs, qreal dx) {
        QList<QGlyphRun> placed = runs;
        for (QGlyphRun &run : placed) {
            QList<QPointF> positions = run.positions();
            for (QPointF &at : positions)
                at.rx() = quarter_pixel(at.x() + dx);
            run.setPositions(positions);
        }
        return placed;
    }
    static ScaledFont &font_of(litehtml::uint_ptr font) {
        return *reinterpret_cast<ScaledFont *>(font);
    }
    EdgeRect scaled(EdgeRect r) const {
        return {r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
    }
    // Only local files: a plain path or a file URL; anything with another scheme is left out.
    const QImage *image_of(const char *src, const char *) {
        const std::string key(src ? src : "");
        auto found = images_.find(key);
        if (found != images_.end()) return found->second ? &*found->second : nullptr;
        std::optional<QImage> image;
        const QUrl url(QString::fromUtf8(key.c_str()));
        const bool local = url.isLocalFile() || url.scheme().isEmpty();
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(key.c_str());
        if (local && !path.isEmpty() && QFile::exists(path)) {
            QImage loaded(path);
            if (!loaded.isNull()) image = loaded;
        }
        return (images_[key] = std::move(image)) ? &*images_[key] : nullptr;
    }

    DrawContext *dc_;
    int width_, height_;
    bool printing_;
    int scale_;
    qreal pen_ = 0;
    long reported_ = 0; // where the last answer of text_width ended, whole pixels
    const ScaledFont *last_font_ = nullptr;
    QChar last_unit_;
    std::unordered_map<const char *, qreal> pen_at_; // where the measuring of each text began
    int run_y_ = -1, run_x_ = 0, last_x_ = 0;
    qreal run_pen_ = 0;
    std::map<std::string, std::optional<QImage>> images_;
    std::vector<std::optional<QRegion>> clips_;
};

litehtml::context &renderer_context() {
    static litehtml::context context = [] {
        litehtml::context c;
        c.load_master_stylesheet(HTML_DEFAULT_SHEET);
        return c;
    }();
    return context;
}

std::string attribute_text(const std::string &text) {
    std::string out;
    for (char c : text)
        out += c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

std::string document_text(const HtmlRenderRequest &request) {
    return "<html><head><style type=\"text/css\">" + request.styleSheet +
           "</style></head><body style=\"" + attribute_text(request.bodyStyle) + "\">" +
           request.bodyHtml + "</body></html>";
}

int lay_out_and_draw(DrawContext *dc, const HtmlRenderRequest &request) {
    if (request.width <= 0 || request.height <= 0) return 0;
    if (HtmlNestingDepth(request.bodyHtml, HTML_NESTING_LIMIT) > HTML_NESTING_LIMIT) return 0;
    bound_font_cache();
    DrawContextContainer container(dc, request);
    const std::string text = document_text(request);
    litehtml::document::ptr document =
        litehtml::document::createFromUTF8(text.c_str(), &container, &renderer_context());
    if (!document) return 0;
    document->render(request.width);
    if (dc) {
        const std::optional<QRegion> saved = dc->clipRegion();
        const int s = std::max(1, request.scale);
        dc->intersectClipRect({0, 0, request.width * s, request.height * s});
        const litehtml::position clip(0, 0, request.width, request.height);
        document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), 0, 0, &clip);
        dc->selectClipRegion(saved ? &*saved : nullptr);
    }
    return document->height();
}

} // namespace

int RenderHtml(DrawContext &dc, const HtmlRenderRequest &request) {
    return lay_out_and_draw(&dc, request);
}

int MeasureHtmlHeight(const HtmlRenderRequest &request) {
    return lay_out_and_draw(nullptr, request);
}
