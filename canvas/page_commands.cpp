/*
 * Carries out the page commands: foreground and background colour, background image, gradient,
 * tile, style class and style update. PageLayerCommand picks the handler by verb, and each handler
 * parses its own argument. Image, gradient and tile exclude one another, because each of their
 * handlers calls ClearPageBackground before it sets anything. Colours live in the window's layout
 * box, and the style handlers work on the canvas definition. A result of 1 means that the command
 * was taken, not that a picture was found.
 */
#include "canvas/page_commands.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/image_object.h"
#include "app/windows/window_messages.h"
#include "app/windows/window_verbs.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing_hooks.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/xtmain.h"
#include "platform/base/program_folder.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_types.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr std::size_t PAGE_NAME_LIMIT = 255, PAGE_PATH_LIMIT = 1039;

// Drops one blank only, the one between command and argument. "page background " therefore arrives
// here as an empty name, which clears the background.
const char *after_blank(const char *argument) {
    return *argument == ' ' ? argument + 1 : argument;
}

bool is_module_resource(const std::string &name) {
    return name.find("::") != std::string::npos;
}

// Only below the program folder or the reference folder; a name that climbs out is no name.
std::string page_image_path(const std::string &name) {
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return {};
    std::string in_program = program_folder() + "/" + name;
    if (QFileInfo::exists(QString::fromStdString(in_program))) return in_program;
    const char *reference = get_reference_path();
    if (!reference || !*reference) return {};
    std::string path = std::string(reference) + "/" + name;
    // A cut path still has to exist, so a name that is too long normally just fails to load.
    if (path.size() > PAGE_PATH_LIMIT) path.resize(PAGE_PATH_LIMIT);
    return QFileInfo::exists(QString::fromStdString(path)) ? path : std::string{};
}

// A name with "::" is looked up as a module resource, any other as an image file. Null means not
// found, not readable or no bitmap, and the caller then asks for another name.
ImageObject *load_page_image(const std::string &name) {
    if (is_module_resource(name)) {
        Bitmap *resource = ImagingHooks().loadBitmap(KelOUT(name.c_str()));
        if (!resource) return nullptr;
        auto copy = create_color_bitmap(resource->image().width(), resource->image().height());
        if (!copy) return nullptr;
        // The page gets a bitmap of its own, in the format create_color_bitmap chose, because
        // ClearPageBackground later deletes the image object that holds it.
        copy->image() = resource->image().convertToFormat(copy->image().format());
        return new ImageObject(copy);
    }
    std::string path = page_image_path(KelOUT(name.c_str()));
    if (path.empty()) return nullptr;
    QImage picture(QString::fromStdString(path));
    if (picture.isNull()) return nullptr;
    auto bitmap = create_color_bitmap(picture.width(), picture.height());
    if (!bitmap) return nullptr;
    bitmap->image() = picture.convertToFormat(bitmap->image().format());
    return new ImageObject(bitmap);
}

// The name the post-message procedure answers for a missing background, or empty.
std::string ask_for_background(CPR_WIN *w, const std::string &name) {
    if (!w->postMessageProc) return {};
    Symbol *procedure = find_variable(w->postMessageProc);
    if (value_type(procedure) != KIND_FUNCTION) return {};
    // The argument block belongs to the window and is reused, so it is released both before it is
    // filled and after the call.
    ReleaseEventArgs(w);
    Symbol **args = w->eventArgs;
    // All ten places get a value, as only 0, 1 and 6 are set below.
    for (int i = 0; i < 10; ++i)
        args[i] = MUSYM;
    args[0] = w->scriptObject ? w->scriptObject : MUSYM;
    args[1] = make_char("missing page background");
    args[6] = make_char(name.c_str());
    QWidget *view = w->activeView;
    // A hidden page view of a shown window is made visible for the call. Only a view shown here is
    // hidden again.
    bool show_for_call = w->shown && view && !view->isVisible();
    if (show_for_call) view->show();
    Symbol *answer = CallWithBlock(w, procedure);
    if (show_for_call) view->hide();
    ReleaseEventArgs(w);
    std::string next;
    int type = answer ? value_type(answer) : 0;
    // Only a text value without the logical flag counts as a name; anything else ends the search.
    if ((type == TYPE_CHAR || type == TYPE_TEXT) && !(answer->flags & FLAG_LOGICAL) &&
        value_text(answer))
        next = std::string(value_text(answer)).substr(0, PAGE_NAME_LIMIT);
    // Freed only after its text was copied into next. The nil symbol is left alone.
    if (answer && answer != nil_symbol()) free_value(answer);
    return next;
}

int page_background(CPR_WIN *w, const char *argument) {
    ClearPageBackground(w);
    std::string name = after_blank(argument);
    if (name.empty()) {
        InvalidatePage(w);
        return 1;
    }
    // Names that already failed. If a is missing and the procedure answers b, then a again, the
    // loop stops instead of going round.
    std::set<std::string> tried;
    for (int asks = 0; !name.empty(); ++asks) {
        if (ImageObject *image = load_page_image(name)) {
            w->pageBackgroundImage = image;
            w->pageBackgroundName = engine_text_copy(name.c_str());
            InvalidatePage(w);
            return 1;
        }
        tried.insert(name);
        // Tested after a failed load, so the procedure is asked at most PAGE_BACKGROUND_ASKS times
        // and its last answer is still tried.
        if (asks == PAGE_BACKGROUND_ASKS) break;
        name = ask_for_background(w, name);
        if (tried.count(name)) break;
    }
    return 1;
}

// Without an argument the colour goes back to its default, white for the background and black for
// the foreground. The background brush is rebuilt along with its colour so that the two agree.
int page_color(CPR_WIN *w, const char *argument, bool background) {
    const char *text = after_blank(argument);
    LayoutBox *box = w->layoutBox.get();
    if (!box) return 1;
    if (background) {
        box->background = *text ? ColorFromText(text) : 0xFFFFFF;
        box->backgroundBrush = solid_brush(box->background);
    } else {
        box->foreground = *text ? ColorFromText(text) : 0;
    }
    InvalidatePage(w);
    return 1;
}

int page_gradient(CPR_WIN *w, const char *argument) {
    ClearPageBackground(w);
    char first[100] = {}, second[100] = {};
    int size = 0;
    // Both colours and the size must be there; otherwise the page is left without a gradient. The
    // width 99 leaves room for the closing zero in each buffer.
    if (std::sscanf(after_blank(argument), "%99s %99s %d", first, second, &size) == 3)
        w->pageGradient = ImagingHooks().makeGradient(ColorFromText(first), ColorFromText(second),
                                                      unsigned(size));
    InvalidatePage(w);
    return 1;
}

int page_tile(CPR_WIN *w, const char *argument) {
    ClearPageBackground(w);
    const char *name = after_blank(argument);
    // The tile is made from the layout box's present colours, so without a box there is none.
    if (*name && w->layoutBox)
        w->pageTile =
            ImagingHooks().makeTile(name, w->layoutBox->background, w->layoutBox->foreground);
    InvalidatePage(w);
    return 1;
}

Symbol *page_definition(const CPR_WIN *w) {
    return w->gpkList && is_definition(w->gpkList->canvas_definition)
               ? w->gpkList->canvas_definition
               : nullptr;
}

// Sets the defaults first and applies the definition after them, so that what the definition says
// wins. The null object goes with the canvas definition in place of a graphic object.
void reset_page(CPR_WIN *w) {
    KelCommandParser(w, "page bgc white");
    KelCommandParser(w, "page background ");
    if (Symbol *definition = page_definition(w)) ApplyDefinitionAttributes(w, definition, nullptr);
}

// With a name, applies that style class to the page; without one, removes the present class.
// "shift big" gives the name "big", while "shift" alone gives an empty name and selects the other
// way of removing. Answers 0 without a canvas definition or for an unknown class.
int style_class(CPR_WIN *w, const char *rest) {
    Symbol *definition = page_definition(w);
    if (!definition) return 0;
    bool shift = std::strncmp(rest, "shift", 5) == 0;
    const char *name = shift ? (rest[5] ? rest + 6 : rest + 5) : rest;
    if (*name) {
        Symbol *found = find_variable(name);
        if (!found || found == nil_symbol()) return 0;
        EditingHooks().applyStyleClass(w, definition, nullptr, found, 0);
        return 1;
    }
    if (!w->pageStyleClass) return 1;
    w->pageStyleClass = nullptr;
    delete_slot_value(definition, "styleclass", MUSYM);
    // A held Shift key inverts the word, so "shift" with the key down acts like the plain command.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) shift = !shift;
    // Either the page returns to its defaults and definition, or its style is written into the
    // definition's slots.
    if (shift)
        reset_page(w);
    else
        WriteObjectStyleSlots(w, definition, nullptr);
    return 1;
}

int update_style(CPR_WIN *w) {
    if (!w->gpkList) return 0;
    reset_page(w);
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next) {
        if (o->kind != RECORD_OBJECT || o->lock == LOCK_FAKE) continue;
        // Released and cleared before the attributes are applied, so that applying them starts
        // without the old texture.
        if (o->texture) {
            ImagingHooks().releaseTexture(o->texture);
            o->texture = nullptr;
        }
        if (is_definition(o->definition)) ApplyDefinitionAttributes(w, o->definition, o);
        // Laid out anew at its next drawing.
        if (o->text) o->text->changed = 1;
    }
    return 1;
}

} // namespace

// Every pointer is nulled once its content is released, so the handlers can call this first
// whatever the page showed before.
void ClearPageBackground(CPR_WIN *w) {
    engine_free(w->pageBackgroundName);
    w->pageBackgroundName = nullptr;
    delete w->pageBackgroundImage;
    w->pageBackgroundImage = nullptr;
    for (CTextureObject **texture : {&w->pageGradient, &w->pageTile}) {
        if (*texture) ImagingHooks().releaseTexture(*texture);
        *texture = nullptr;
    }
}

int PageLayerCommand(CPR_WIN *w, LayerVerb verb, const char *argument) {
    switch (verb) {
    case LayerVerb::PageFgc:
        return page_color(w, argument, false);
    case LayerVerb::PageBgc:
        return page_color(w, argument, true);
    case LayerVerb::PageBackground:
        return page_background(w, argument);
    case LayerVerb::PageGradient:
        return page_gradient(w, argument);
    case LayerVerb::PageTile:
        return page_tile(w, argument);
    case LayerVerb::StyleClass:
        return style_class(w, argument);
    case LayerVerb::UpdateStyle:
        return update_style(w);
    default:
        return 0;
    }
}
