/*
 * Reads fonts, static text and edit fields, and draws text as glyph shapes. Fonts keep glyphs,
 * codes and advances in parallel lists, so one index serves all three. Static text stores glyph
 * indexes and advances directly, while a Textfield looks up each byte of its string through
 * index_of. A field with a variable name is linked to that variable on reset, and
 * refresh_text_fields later copies new values into the linked fields. Fonts must be read before
 * the text that uses them, since font_of looks them up at reading time.
 */
#include "text.h"

#include "actions.h"
#include "graphic_device.h"
#include "movie.h"
#include "shape.h"
#include "swf_parser.h"
#include "tag_readers.h"

#include <algorithm>

namespace swf {

SwfFont::SwfFont(uint16_t id) : Character(id, CharKind::Font) {}
SwfFont::~SwfFont() = default;

// Takes the first match. An unknown code gives 0, the same as the first glyph, so callers cannot
// tell the two apart.
size_t SwfFont::index_of(uint16_t code) const {
    auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? 0 : size_t(it - codes.begin());
}

namespace {

Matrix scaled(float scale, int32_t x, int32_t y) {
    Matrix m;
    m.a = m.d = scale;
    m.tx = x;
    m.ty = y;
    return m;
}

void draw_glyph(GraphicDevice &dev, Shape *glyph, const Matrix &m, bool clip, bool region) {
    if (!glyph) return;
    // No colour transform is passed on, because the callers have already applied it to the
    // foreground colour.
    DrawArgs args{m, nullptr, clip, -1, nullptr};
    if (region)
        glyph->get_region(dev, args);
    else
        glyph->draw(dev, args);
}

SwfFont *font_of(SwfParser &parser, uint16_t id) {
    Character *ch = parser.find(id);
    // Ids come from the file and may name any kind of character, so the kind is checked before the
    // cast.
    return ch && ch->kind() == CharKind::Font ? static_cast<SwfFont *>(ch) : nullptr;
}

} // namespace

// Serves both drawing and hit regions, so that the two place glyphs alike. The region pass leaves
// the device's colour untouched.
void Text::walk(GraphicDevice &dev, const DrawArgs &args, bool region) {
    Matrix base = matrix_multiply(args.matrix, matrix);
    int32_t x = 0, y = 0;
    for (const TextRecord &r : records) {
        // The position carries over between records: without these flags a record goes on where
        // the last glyph ended. It is updated even when the record has no font and is skipped.
        if (r.flags & 0x01) x = r.x;
        if (r.flags & 0x02) y = r.y;
        if ((r.flags & 0x04) && !region)
            dev.set_foreground(args.cxform ? cxform_apply(*args.cxform, r.color) : r.color);
        if (!r.font) continue;
        // Glyphs are scaled by height / 1000, so at height 240 a 500-unit outline becomes 120. The
        // advances are not scaled, as x and y are kept in the text's own units.
        float scale = float(r.height) / 1000.0f;
        for (const TextRecord::Glyph &g : r.glyphs) {
            draw_glyph(dev, r.font->glyph(g.index), matrix_multiply(base, scaled(scale, x, y)),
                       args.clip, region);
            x = saturate32(double(x) + g.advance);
        }
    }
}

bool Text::draw(GraphicDevice &dev, const DrawArgs &args) {
    walk(dev, args, false);
    return true;
}

void Text::get_region(GraphicDevice &dev, const DrawArgs &args) {
    walk(dev, args, true);
}

bool Textfield::draw(GraphicDevice &dev, const DrawArgs &args) {
    if (!font || text.empty()) return false;
    dev.set_foreground(args.cxform ? cxform_apply(*args.cxform, color) : color);
    if (flags & 0x800) {
        // draw_line gets finished integer coordinates, so the view is multiplied in here. The
        // corners are transformed one by one, which keeps the outline right for a rotated field;
        // the modulo joins the last corner to the first.
        Matrix m = matrix_multiply(dev.view(), args.matrix);
        int32_t x[4], y[4];
        matrix_int(m, box.xmin, box.ymin, x[0], y[0]);
        matrix_int(m, box.xmax, box.ymin, x[1], y[1]);
        matrix_int(m, box.xmax, box.ymax, x[2], y[2]);
        matrix_int(m, box.xmin, box.ymax, x[3], y[3]);
        for (int i = 0; i < 4; ++i)
            dev.draw_line(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
    }
    float scale = float(height) / 1000.0f;
    // The scale is part of base, so unlike in Text::walk x and y count in font units. With height
    // 240 and ascent 800 the first baseline lies at 800 * 0.24 = 192 below the top.
    Matrix base = matrix_multiply(args.matrix, scaled(scale, left_margin + indent, 0));
    int32_t x = 0, y = font->ascent;
    // Unsigned, so that bytes from 128 up are looked up as codes 128 to 255 and not as negative
    // values.
    for (unsigned char ch : text) {
        if (ch == '\r') {
            y = saturate32(double(y) + font->ascent + font->descent + leading);
            x = 0;
            continue;
        }
        size_t i = font->index_of(ch);
        draw_glyph(dev, font->glyph(i), matrix_multiply(base, scaled(1.0f, x, y)), args.clip,
                   false);
        x = saturate32(double(x) + font->advance(i));
    }
    return true;
}

void Textfield::reset(Program &timeline) {
    // linked makes this happen once: a later reset must not overwrite the variable with the
    // field's text.
    if (variable_name.empty() || linked) return;
    // Setting the variable first gives the lookup below something to find.
    set_variable(timeline, variable_name, SwfValue::of_string(text));
    Variable *v = get_variable(timeline, variable_name);
    if (!v) return;
    v->shown_by_field = true;
    linked = v;
}

void refresh_text_fields(FlashMovie &movie, const Variable &var) {
    std::string text = value_string(var.value);
    for (auto &level : movie.levels)
        level->for_each_character([&var, &text](Character &ch) {
            if (ch.kind() != CharKind::TextField) return;
            auto &field = static_cast<Textfield &>(ch);
            // Fields are matched by the variable's address, so a linked Variable must stay where
            // it is.
            if (field.linked == &var) field.text = text;
        });
    // A dictionary character does not know where it is placed, so the whole display box of each
    // level is marked dirty, whether or not a field changed.
    for (auto &level : movie.levels)
        if (level->root) box_union(level->root->display.dirty, display_box(level->root->display));
}

void read_font(SwfParser &parser, BitParser &tag) {
    auto font = std::make_unique<SwfFont>(tag.u16());
    size_t table = tag.pos();
    uint16_t first = tag.u16();
    if (tag.overrun() || first < 2 || first % 2 || table + first > tag.size()) return;
    // Offsets count from the start of the table and the glyphs follow it directly, so the first
    // offset is also the table's size: 6 means three 2-byte entries.
    size_t count = first / 2;
    std::vector<size_t> offsets{first};
    for (size_t i = 1; i < count; ++i)
        offsets.push_back(tag.u16());
    for (size_t i = 0; i < count; ++i) {
        size_t from = table + offsets[i];
        size_t to = i + 1 < count ? table + offsets[i + 1] : tag.size();
        auto glyph = std::make_unique<Shape>(0, 0);
        glyph->has_styles = false;
        // A bad range leaves the glyph empty but still in the list, so that later glyphs keep
        // their indexes.
        if (from < to && to <= tag.size()) glyph->bytes.assign(tag.data() + from, tag.data() + to);
        font->glyphs.push_back(std::move(glyph));
    }
    // Zeros for now; read_font_info overwrites the codes, and the list's length limits how many it
    // reads.
    font->codes.assign(count, 0);
    font->advances.assign(count, 0);
    parser.add_character(std::move(font));
}

void read_font_info(SwfParser &parser, BitParser &tag) {
    // Completes a font already in the dictionary; an unknown id is ignored.
    SwfFont *font = font_of(parser, tag.u16());
    if (!font) return;
    uint8_t len = tag.u8();
    const uint8_t *name = tag.bytes(len);
    uint8_t flags = tag.u8();
    if (tag.overrun()) return;
    font->font_name.assign(reinterpret_cast<const char *>(name), len);
    for (size_t i = 0; i < font->codes.size() && tag.left() > 0; ++i)
        font->codes[i] = (flags & 0x01) ? tag.u16() : tag.u8();
}

void read_font2(SwfParser &parser, BitParser &tag) {
    auto font = std::make_unique<SwfFont>(tag.u16());
    uint16_t flags = tag.u16();
    font->flags = flags;
    uint8_t len = tag.u8();
    const uint8_t *name = tag.bytes(len);
    uint16_t count = tag.u16();
    if (tag.overrun()) return;
    font->font_name.assign(reinterpret_cast<const char *>(name), len);
    const bool wide_offsets = flags & 0x08, wide_codes = flags & 0x04;
    size_t table = tag.pos();
    std::vector<size_t> offsets;
    // One offset more than there are glyphs: the last one ends the final glyph and is also where
    // the codes start. With 2 glyphs, glyph 1 runs from offsets[1] to offsets[2].
    for (size_t i = 0; i <= count; ++i)
        offsets.push_back(wide_offsets ? tag.u32() : tag.u16());
    if (tag.overrun()) return;
    for (size_t i = 0; i < count; ++i) {
        size_t from = table + offsets[i], to = table + offsets[i + 1];
        auto glyph = std::make_unique<Shape>(0, 0);
        glyph->has_styles = false;
        if (from < to && to <= tag.size()) glyph->bytes.assign(tag.data() + from, tag.data() + to);
        font->glyphs.push_back(std::move(glyph));
    }
    tag.seek(table + offsets[count]);
    for (size_t i = 0; i < count; ++i)
        font->codes.push_back(wide_codes ? tag.u16() : tag.u8());
    font->advances.assign(count, 0);
    // If the codes ran past the tag, the metrics are skipped and the advances stay 0, but the font
    // is still added.
    if ((flags & 0x80) && !tag.overrun()) {
        font->ascent = tag.u16();
        font->descent = tag.u16();
        font->leading = tag.s16();
        for (size_t i = 0; i < count; ++i)
            font->advances[i] = tag.s16();
        for (size_t i = 0; i < count && !tag.overrun(); ++i) {
            Box b = tag.rect();
            if (Shape *g = font->glyph(i)) g->start_bounds = b;
        }
        uint16_t kerns = tag.u16();
        for (size_t i = 0; i < kerns && !tag.overrun(); ++i) {
            SwfFont::Kerning k;
            k.first = wide_codes ? tag.u16() : tag.u8();
            k.second = wide_codes ? tag.u16() : tag.u8();
            k.adjust = tag.s16();
            // A pair cut off by the end of the tag is not kept.
            if (!tag.overrun()) font->kerning.push_back(k);
        }
    }
    parser.add_character(std::move(font));
}

void read_text(SwfParser &parser, BitParser &tag, bool alpha) {
    auto text = std::make_unique<Text>(tag.u16());
    text->box = tag.rect();
    text->matrix = tag.matrix();
    int glyph_bits = tag.u8(), advance_bits = tag.u8();
    if (tag.overrun() || glyph_bits > 32 || advance_bits > 32) return;
    // Font and height live outside the loop because a record that does not set them uses those of
    // the record before.
    SwfFont *font = nullptr;
    uint16_t height = 0;
    while (tag.left() > 0) {
        uint8_t b = tag.u8();
        if (b == 0) break;
        TextRecord r;
        int count = b;
        // With the high bit set the byte holds flags and the glyph count follows the style fields;
        // otherwise the byte itself is the count, 1 to 127, and the flags stay 0.
        if (b & 0x80) {
            r.flags = b;
            if (b & 0x08) font = font_of(parser, tag.u16());
            if (b & 0x04) {
                r.color.r = tag.u8();
                r.color.g = tag.u8();
                r.color.b = tag.u8();
                r.color.a = alpha ? tag.u8() : 255;
            }
            if (b & 0x01) r.x = tag.s16();
            if (b & 0x02) r.y = tag.s16();
            // Shares its flag with the font id but is stored after the offsets, so it cannot be
            // read together with the id.
            if (b & 0x08) height = tag.u16();
            count = tag.u8();
        }
        r.font = font;
        r.height = height;
        tag.align();
        for (int i = 0; i < count; ++i) {
            uint32_t index = tag.ubits(glyph_bits);
            int32_t adv = int32_t(tag.ubits(advance_bits));
            if (tag.overrun()) break;
            r.glyphs.push_back(TextRecord::Glyph{index, adv});
        }
        // Drops the record that was cut short; the records before it are kept and the text is
        // still added.
        if (tag.overrun()) break;
        text->records.push_back(std::move(r));
    }
    parser.add_character(std::move(text));
}

void read_edit_text(SwfParser &parser, BitParser &tag) {
    auto field = std::make_unique<Textfield>(tag.u16());
    field->box = tag.rect();
    field->flags = tag.u16();
    if (field->flags & 0x01) {
        field->font = font_of(parser, tag.u16());
        // Read even when the font is unknown, so that the following fields stay in step.
        field->height = tag.u16();
    }
    if (field->flags & 0x04) {
        field->color.r = tag.u8();
        field->color.g = tag.u8();
        field->color.b = tag.u8();
        field->color.a = tag.u8();
    }
    if (field->flags & 0x02) field->max_length = tag.u16();
    if (field->flags & 0x2000) {
        field->align = tag.u8();
        field->left_margin = tag.u16();
        field->right_margin = tag.u16();
        field->indent = tag.u16();
        field->leading = tag.u16();
    }
    const char *var = tag.string();
    // The variable name is stored without a flag. If it cannot be read, the field is dropped; an
    // empty name is accepted and leaves the field unlinked in reset.
    if (!var) return;
    field->variable_name = var;
    if (field->flags & 0x80) {
        const char *initial = tag.string();
        if (!initial) return;
        field->text = initial;
    }
    parser.add_character(std::move(field));
}

} // namespace swf
