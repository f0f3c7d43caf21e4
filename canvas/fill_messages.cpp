/*
 * Gives an object a gradient, a stippled pattern or an image as its fill, as a text message asks.
 * The three setters share one path: split off the verb, let WriteFillSlots drop the old fill,
 * parse the argument, build the texture in its text or plain variant, hand it over through
 * take_fill and record it in the definition where write-back applies. The old fill goes before the
 * argument is parsed, so a message that fails after that leaves the object without one. For a
 * background that does not load, the window's script is asked for another name.
 */
#include "canvas/fill_messages.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "canvas/texture_fills.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr ColorRef FILL_SILVER = 0xC0C0C0;

// Selects the ForText textures and makes fgc, not bgc, the colour written to the definition. Text
// whose text_kind is 2 is treated like a shape here.
bool plain_text_fill(const GpkObject *o) {
    return (shape_of(o->type) & G_TEXT) && o->text_kind != 2;
}

// The blank-separated words of the text, at most `count`.
std::vector<std::string> leading_words(const char *text, std::size_t count) {
    // The result may be shorter than `count`, which callers must check. With a count of 3, " red
    // blue 45 x" gives red, blue and 45, and the rest is left unread.
    std::vector<std::string> words;
    const char *p = text;
    while (words.size() < count) {
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (!*p) break;
        const char *start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        words.emplace_back(start, std::size_t(p - start));
    }
    return words;
}

// One digit after an optional sign is enough: "45deg" passes, while "-x" fails and leaves *n
// untouched.
bool reads_int(const std::string &word, int *n) {
    const char *p = word.c_str();
    if (*p == '+' || *p == '-') ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    *n = LeadingNumber(word.c_str());
    return true;
}

void write_fill_slot(CPR_WIN *window, GpkObject *o, int write_back, const char *slot,
                     const char *value) {
    if (WritesBack(window, o, write_back))
        def_slot(o->definition, slot, make_constant(TYPE_CHAR, 0, 0, value), YESSYM, MUSYM);
}

void mark_element_changed(GpkObject *o) {
    if (!o->text) return;
    const int one = 1;
    o->text->SetChanged(&one);
}

// The new fill kept when it can paint; 0 when it had to be discarded.
int take_fill(CPR_WIN *window, GpkObject *o, CTextureObject *fill) {
    // The object's texture must be null by now, because it is overwritten without a release; in
    // the setters WriteFillSlots has seen to that.
    if (!fill) return 0;
    o->texture = fill;
    mark_element_changed(o);
    if (fill->GetKind() == FILL_UNUSABLE) {
        fill->Release();
        o->texture = nullptr;
        return 0;
    }
    InvalidateObject(window, o);
    return 1;
}

void remove_all_values(Symbol *definition, const char *slot) {
    while (!is_no_value(slot_value(definition, slot)))
        remove_first_value(definition, slot);
}

// The image of a name, or null when it does not load.
CTextureObject *tile_of(const GpkObject *o, const std::string &name) {
    std::string path = ResolveImageFileName(name.c_str());
    // The two textures are different classes, so one branch is cast to the common base to give the
    // conditional expression a type.
    CTextureObject *fill = plain_text_fill(o)
                               ? static_cast<CTextureObject *>(
                                     new CTextureTileForText(path, o->bgc, o->fgc, o->transparent))
                               : new CTextureTile(path, o->bgc, o->transparent);
    if (fill->GetKind() != FILL_UNUSABLE) return fill;
    fill->Release();
    return nullptr;
}

// While the script is asked, a shown window's canvas is on the screen.
class ViewShownForScript {
public:
    // Acts only for a window marked as shown whose view is not visible. view_ records that it did,
    // so the destructor does not hide a view that was visible before.
    explicit ViewShownForScript(CPR_WIN *window) {
        if (window->shown && window->activeView && !window->activeView->isVisible())
            view_ = window->activeView;
        if (view_) view_->show();
    }
    ~ViewShownForScript() {
        if (view_) view_->hide();
    }
    ViewShownForScript(const ViewShownForScript &) = delete;
    ViewShownForScript &operator=(const ViewShownForScript &) = delete;

private:
    QWidget *view_ = nullptr;
};

} // namespace

bool WriteFillSlots(CPR_WIN *window, GpkObject *o, int write_back, bool colour_slot) {
    bool had = o->texture != nullptr;
    if (had) {
        ImagingHooks().releaseTexture(o->texture);
        o->texture = nullptr;
        InvalidateObject(window, o);
    }
    if (!is_definition(o->definition)) return had;
    if (WritesBack(window, o, write_back)) {
        for (const char *slot : {"tile", "gradient", "background"})
            remove_all_values(o->definition, slot);
    }
    // Not tied to WritesBack: the flag alone decides, and the setters raise it when write_back is
    // exactly 1.
    if (colour_slot) {
        bool text = plain_text_fill(o);
        ReplaceSlot(o->definition, text ? "fgc" : "bgc",
                    make_constant(TYPE_CHAR, 0, 0, ColorToText(text ? o->fgc : o->bgc)), YESSYM,
                    MUSYM);
    }
    return had;
}

int SetObjectGradient(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    const char *argument = VerbArgument(text, "gradient ");
    if (!argument) return 0;
    WriteFillSlots(window, o, write_back, write_back == 1);
    if (!*argument) return 1;
    std::vector<std::string> words = leading_words(argument, 3);
    int angle = 0;
    if (words.size() < 3 || !reads_int(words[2], &angle)) return 0;
    if (words[0].size() > FILL_COLOUR_WORD_LIMIT || words[1].size() > FILL_COLOUR_WORD_LIMIT)
        return 0;
    ColorRef first = ColorFromText(words[0].c_str()), second = ColorFromText(words[1].c_str());
    CTextureObject *fill = plain_text_fill(o) ? new CTextureGradientForText(first, second, angle)
                                              : new CTextureGradient(first, second, angle);
    if (!take_fill(window, o, fill)) return 0;
    // The argument is stored whole, so words past the third stay in the slot though the fill does
    // not use them.
    write_fill_slot(window, o, write_back, "gradient", argument);
    return 1;
}

int SetObjectTile(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    const char *argument = VerbArgument(text, "tile ");
    if (!argument) return 0;
    WriteFillSlots(window, o, write_back, write_back == 1);
    if (!*argument) return 1;
    std::vector<std::string> words = leading_words(argument, 1);
    if (words.empty() || words[0].size() > FILL_PATTERN_NAME_LIMIT) return 0;
    const ObjectImagingHooks &hooks = ImagingHooks();
    std::string resolved = ResolveImageFileName(words[0].c_str());
    Bitmap *pattern = resolved.empty() ? nullptr : hooks.loadBitmap(resolved.c_str());
    // A pattern that does not resolve or load still answers 1: the old fill has been removed, and
    // no slot is written.
    if (!pattern) return 1;
    int width = 0, height = 0;
    hooks.bitmapSize(pattern, &width, &height);
    ColorRef foreground = o->fgc, background = o->bgc;
    CTextureObject *fill;
    if (plain_text_fill(o)) {
        fill = new CTextureStippleForText(pattern, width, height, FILL_SILVER, foreground);
    } else {
        // Fields and text of kind 2 get a silver pattern; other shapes keep their own fgc for it.
        if ((shape_of(o->type) & G_TEXT) || IsFieldType(o->type)) foreground = FILL_SILVER;
        fill = new CTextureStipple(words[0], pattern, background, foreground, width, height);
    }
    if (!take_fill(window, o, fill)) return 0;
    write_fill_slot(window, o, write_back, "tile", argument);
    return 1;
}

int SetObjectBackground(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    const char *argument = VerbArgument(text, "background ");
    if (!argument) return 0;
    WriteFillSlots(window, o, write_back, write_back == 1);
    std::string name = argument;
    if (name.empty()) return 1;
    std::set<std::string> asked;
    // With a limit of 3 this makes up to three loads and asks the script at most twice. Names
    // already tried are remembered, so a script that repeats itself ends the loop at once.
    for (int attempt = 0;; ++attempt) {
        if (CTextureObject *fill = tile_of(o, name)) {
            take_fill(window, o, fill);
            // The name that loaded is stored, which may be the script's answer and not the one in
            // the message.
            write_fill_slot(window, o, write_back, "background", name.c_str());
            return 1;
        }
        asked.insert(name);
        if (attempt + 1 >= MISSING_IMAGE_ATTEMPTS) return 0;
        std::string answer;
        {
            // The inner block ends this guard before the next load, so a view it had to show is
            // hidden again as soon as the script has answered.
            ViewShownForScript shown(window);
            if (!AskForMissingName(window, "missing background", o->definition, name.c_str(),
                                   &answer))
                return 0;
        }
        if (answer.size() > FILL_ANSWER_LIMIT || asked.count(answer)) return 0;
        name = answer;
    }
}
