// The image field's construction, its field messages and the picture changes they make.
#include "imaging/controls/image_field.h"

#include "fields/field_attributes.h"
#include "fields/field_control_classes.h"
#include "fields/field_drop_block.h"
#include "fields/field_values.h"
#include "image/cpv2_image.h"
#include "image/image_resources.h"
#include "image/image_seams.h"
#include "imaging/controls/picture_placement.h"
#include "imaging/controls/transitions.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/color_text.h"
#include "app/windows/cursor_names.h"
#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"

#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// ApplyMaskColor replaces this colour in pictures with alpha transparency, and PICTURE_KEY in the
// others.
constexpr ColorRef ALPHA_PICTURE_KEY = 0x00FF00;
constexpr ColorRef PICTURE_KEY = 0xFF00FF;

// The text of a char or text value ("" for an empty one); null for any other value.
const char *image_message_text(Symbol *value) {
    // Null and "" must stay distinct for HandleMessage: null rejects the message, while "" clears
    // the picture.
    if (is_no_value(value) || (value->flags & FLAG_LOGICAL)) return nullptr;
    const int type = value_type(value);
    if (type != TYPE_CHAR && type != TYPE_TEXT) return nullptr;
    const char *text = value_text(value);
    return text ? text : "";
}

// Answers MUSYM when there is no field or object, so callers can hand the result straight to the
// conversion helpers.
Symbol *image_attribute(const CPR_FIELD *field, const char *name, int inherited = 1) {
    if (!field || is_no_value(field->object)) return MUSYM;
    return GetSlotOrAttribute(field->object, name, inherited);
}

bool is_picture_resource_name(const std::string &name) {
    return IsProgramBitmapName(name) || IsModuleResourceName(name.c_str());
}

std::string without_trailing_blanks(const char *text) {
    std::string copy(text);
    // For "ab  " the last other character is at 1, so erasing starts at 2. For text made only of
    // blanks the search gives npos, which wraps to 0 when 1 is added, and the result is empty.
    copy.erase(std::min(copy.size(), copy.find_last_not_of(' ') + 1));
    return copy;
}

ImgRect image_rect_of(const QRect &r) {
    // The far edges are exclusive: left 10 and width 5 give 15, where QRect::right() would give
    // 14.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::uint32_t cursor_of_text(const char *text) {
    Symbol *name = make_char(text);
    const std::uint32_t cursor = CursorFromName(name);
    free_value(name);
    return cursor;
}

std::uint32_t cursor_attribute(const CPR_FIELD *field, const char *name, std::uint32_t fallback) {
    const std::uint32_t cursor = CursorFromName(image_attribute(field, name));
    // Zero means the attribute named no cursor, and the program's own one is used.
    return cursor ? cursor : ProgramCursor(fallback);
}

// The rest of a field_drop text: after the next word and one blank.
const char *after_first_word(const char *text) {
    const char *p = text;
    while (*p && *p != ' ')
        ++p;
    return *p == ' ' ? p + 1 : p;
}
} // namespace

// Settings are read from the object's attributes once, here. Panning is on unless "scroll" says
// no, whereas dragging and dropping stay off unless their attribute says yes.
CImage::CImage(CPR_FIELD *field) : FieldControl(field) {
    ReadOffsets();
    panEnabled_ = !is_logical_word(image_attribute(field, "scroll"), "no");
    Symbol *effect = image_attribute(field, "effect");
    if (const char *name = char_or_text_of(effect)) transitionCode_ = ParseTransitionName(name);
    transitionTime_ = int_of(image_attribute(field, "time")).value_or(transitionTime_);
    dragEnabled_ = is_logical_word(image_attribute(field, "drag"), "yes");
    if (dragEnabled_) {
        dragCursor_ = cursor_attribute(field, "drag_cursor", DRAG_CURSOR_RESOURCE);
        dropCursor_ = cursor_attribute(field, "drop_cursor", DROP_CURSOR_RESOURCE);
    }
    acceptsDrops_ = is_logical_word(image_attribute(field, "drop"), "yes");
}

CImage::~CImage() {
    // Transitions are ended while the picture still exists; it is deleted last.
    transitions_.Finish();
    RemoveToolTip();
    CPV2_Image::Delete(picture_);
}

bool CImage::IsMovie() const {
    return field() && field()->type == FIELD_MOVIE;
}

int CImage::Subtype() const {
    return field() ? field()->subtype : 0;
}

bool CImage::IsViewField() const {
    return Subtype() == IMAGE_SUBTYPE_VIEW;
}

bool CImage::Create(const char *, const QRect &rect, QWidget *parent) {
    // The value the creator applies next names the picture; without one the object's name.
    const char *name = nullptr;
    if (field() && is_no_value(field()->initialValue))
        name = char_or_text_of(image_attribute(field(), "name"));
    return LoadFieldImage(name, rect, parent) != 0;
}

// Loads the first picture and then makes the window. Without a parent only the picture part is
// done and the result is still 1; 0 means the window could not be created.
int CImage::LoadFieldImage(const char *name, const QRect &rect, QWidget *parent) {
    // This must be set before LoadPicture, which passes the rectangle on when it opens a file.
    fieldRect_ = rect;
    pictureName_.clear();
    if (!IsMovie() && name && *name) {
        ReplacePicture(LoadPicture(without_trailing_blanks(name), true));
        // The name is kept as given, trailing blanks included, even if no picture could be loaded.
        pictureName_ = valueText_ = name;
    }
    if (!parent) return 1;
    if (!CreateWindow(BUTTON_CLASS, ChildStyle(false) | BS_OWNERDRAW, QString(), rect, parent))
        return 0;
    // The filter and drop settings need an existing widget, so they follow CreateWindow.
    widget()->installEventFilter(this);
    widget()->setAcceptDrops(acceptsDrops_);
    DragAcceptFiles(widget(), acceptsDrops_);
    return 1;
}

// Tries a resource name first, then a file search. At creation an image container's name is
// accepted too, but a file that is not found gives null; later the name itself is tried as a path.
// The caller owns the returned picture.
CPV2_Image *CImage::LoadPicture(const std::string &name, bool at_creation) {
    CPV2_Image *loaded = nullptr;
    if (is_picture_resource_name(name) || (at_creation && FindImageContainerByName(name.c_str()))) {
        loaded = new CPV2_Image(name.c_str(), 0, 1);
    } else {
        std::string path = ImageSeams().findImageFile(name.c_str());
        if (path.empty() && !at_creation) path = name;
        if (!path.empty())
            loaded = new CPV2_Image(FieldImage{}, path, image_rect_of(fieldRect_), 0);
    }
    // A picture that failed to load is deleted here, so callers get either a loaded one or null.
    if (loaded && !loaded->IsLoaded()) {
        delete loaded;
        loaded = nullptr;
    }
    return loaded;
}

// Takes ownership of the new picture and deletes the old one, unless both are the same object.
// Null leaves the field empty. The mask colour is applied again because it changes the picture
// itself.
void CImage::ReplacePicture(CPV2_Image *picture) {
    if (picture_ != picture) CPV2_Image::Delete(picture_);
    picture_ = picture;
    ApplyMaskColor();
}

void CImage::ApplyMaskColor() {
    const char *text = picture_ ? char_or_text_of(image_attribute(field(), "mask_color")) : nullptr;
    if (!text || !*text) return;
    const ColorRef old =
        (picture_->GetTransparency() & TRANSPARENCY_ALPHA) ? ALPHA_PICTURE_KEY : PICTURE_KEY;
    picture_->ReplaceColor(old, ColorFromText(text));
}

// An attribute that is missing or not a number leaves that offset as it was, so a value set by an
// offset message survives.
void CImage::ReadOffsets() {
    Symbol *x = image_attribute(field(), "offset_x"), *y = image_attribute(field(), "offset_y");
    viewOffset_ = QPoint(int_of(x).value_or(viewOffset_.x()), int_of(y).value_or(viewOffset_.y()));
}

void CImage::UpdateOwnTooltip() {
    const char *text = char_or_text_of(image_attribute(field(), "tooltip", 0));
    // Without a tooltip of its own the object keeps the text shown so far.
    if (!text) return;
    field()->tooltip.reset(engine_text_copy(text));
    field()->UpdateTooltip();
}

void CImage::InvalidateInParent() {
    QWidget *w = widget();
    // The parent is repainted at once over the field's area, so what lies behind the picture is
    // drawn afresh too.
    if (QWidget *parent = w ? w->parentWidget() : nullptr) parent->repaint(w->geometry());
}

// The two kinds of name fail differently. A container that does not load returns 0 and keeps the
// old picture and value. For other names the old picture is deleted before loading, so a failure
// leaves the field empty and still returns 1.
int CImage::ChangePicture(const char *text) {
    const bool container = TextStartsWith(text, "ImageContainer ");
    CPV2_Image *loaded = nullptr;
    if (container) {
        loaded = new CPV2_Image(text, 0, 1);
    } else {
        ReplacePicture(nullptr);
        loaded = LoadPicture(without_trailing_blanks(text), false);
    }
    UpdateOwnTooltip();
    if (container) {
        if (!loaded->IsLoaded()) {
            delete loaded;
            return 0;
        }
        ReplacePicture(loaded);
        if (std::optional<std::int32_t> level = int_of(image_attribute(field(), "antialias")))
            picture_->SetPackedLevel(*level);
        pictureName_ = text;
    } else if (loaded) {
        ReplacePicture(loaded);
        pictureName_ = text;
    } else {
        pictureName_.clear();
        widget()->update();
    }
    // The value follows the request, not the outcome: if "x.bmp" cannot be loaded, pictureName_ is
    // empty but ControlValue still gives "x.bmp".
    valueText_ = text;
    // Offsets are refreshed before the transition and the repaint.
    ReadOffsets();
    PlayTransition();
    InvalidateInParent();
    return 1;
}

// Splits at each bar: "effect|a.bmp|fade|500" gives the picture "a.bmp", the effect "fade" and the
// time 500. Empty pieces count, so "effect||fade|500" also has four parts and clears the picture.
// Any other number of parts changes nothing.
int CImage::ApplyEffectMessage(const char *text) {
    std::vector<std::string> parts(1);
    for (const char *p = text; *p; ++p) {
        if (*p == '|')
            parts.emplace_back();
        else
            parts.back() += *p;
    }
    if (parts.size() != 4) return 0;
    // Effect and time are stored before the name is handled, because that step plays the
    // transition. They stay in force for later picture changes.
    transitionCode_ = ParseTransitionName(parts[2].c_str());
    transitionTime_ = std::atoi(parts[3].c_str());
    Symbol *name = make_char(parts[1].c_str());
    HandleMessage(name);
    free_value(name);
    return 1;
}

// Tests the known verbs in turn and takes text that matches none as a picture name. Verbs that
// carry or restore a picture call this method again with the inner text, so that text goes through
// the same tests.
int CImage::HandleMessage(Symbol *value) {
    const char *text = image_message_text(value);
    QWidget *w = widget();
    if (!text || !w || !field()) return 0;
    if (!*text) {
        ReplacePicture(nullptr);
        pictureName_.clear();
        w->update();
        return 1;
    }
    if (std::strcmp(text, "activate") == 0) {
        if (dimmed_) {
            // An empty saved name is restored as well: the inner call then clears the picture.
            dimmed_ = false;
            Symbol *saved = make_char(savedName_.c_str());
            HandleMessage(saved);
            free_value(saved);
        }
        w->setEnabled(true);
        return 1;
    }
    if (std::strcmp(text, "inactivate") == 0) {
        const char *dim = is_no_value(field()->object)
                              ? nullptr
                              : char_or_text_of(KelGetAttr(field()->object, "dim"));
        // Without the dimmed_ test a second "inactivate" would save the dim picture's name over
        // the original, and "activate" could not bring the original back.
        if (!dimmed_ && dim && *dim) {
            savedName_ = pictureName_;
            Symbol *shown = make_char(dim);
            HandleMessage(shown);
            free_value(shown);
            dimmed_ = true;
        }
        w->setEnabled(false);
        return 1;
    }
    if (TextStartsWith(text, "field_drop ")) {
        // The prefix is 11 characters long and one more word is skipped: "field_drop src logo.bmp"
        // is handled as "logo.bmp".
        Symbol *rest = make_char(after_first_word(text + 11));
        HandleMessage(rest);
        free_value(rest);
        return 1;
    }
    if (TextStartsWith(text, "drop ")) {
        Symbol *rest = make_char(text + 5);
        HandleMessage(rest);
        free_value(rest);
        return 1;
    }
    if (TextStartsWith(text, "drag_cursor ") || TextStartsWith(text, "drop_cursor ")) {
        // Both prefixes have 12 characters and differ first in the third letter, which picks the
        // member to set. An unknown cursor name keeps the current one.
        if (const std::uint32_t cursor = cursor_of_text(text + 12))
            (text[1] == 'r' && text[2] == 'a' ? dragCursor_ : dropCursor_) = cursor;
        return 1;
    }
    if (TextStartsWith(text, "offset_x ") || TextStartsWith(text, "offset_y ")) {
        // Offsets apply to view fields only; others return 0.
        if (!IsViewField()) return 0;
        // The axis letter is at index 7 and the number starts at 9: "offset_y 12" sets y to 12 and
        // keeps x.
        const int offset = std::atoi(text + 9);
        viewOffset_ =
            text[7] == 'x' ? QPoint(offset, viewOffset_.y()) : QPoint(viewOffset_.x(), offset);
        return 1;
    }
    if (TextStartsWith(text, "effect|")) {
        ApplyEffectMessage(text);
        return 1;
    }
    if (TextStartsWith(text, "rotate ")) {
        if (picture_) picture_->SetRotation(std::atoi(text + 7));
        w->update();
        return 1;
    }
    const int common = HandleCommonVerb(text);
    // A negative answer means the text is no common verb.
    if (common >= 0 && std::strcmp(text, "notify") != 0) return common;
    return ChangePicture(text);
}

Symbol *CImage::ControlValue() {
    return TextValueOrEmpty(valueText_.c_str());
}

namespace {
template <class Control> FieldControl *make_image_control(CPR_FIELD *field) {
    return new Control(field);
}
} // namespace

// One class serves all three types; CImage tells a movie apart by the field's type and loads no
// picture for it at creation.
void RegisterImageFieldControls() {
    RegisterFieldControlClass(FIELD_IMAGE, make_image_control<CImage>);
    RegisterFieldControlClass(FIELD_BITMAP, make_image_control<CImage>);
    RegisterFieldControlClass(FIELD_MOVIE, make_image_control<CImage>);
}
