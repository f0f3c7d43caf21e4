// The image button's construction, attributes, picture sets and field messages.
#include "imaging/controls/image_button.h"

#include "fields/field_attributes.h"
#include "fields/field_control_classes.h"
#include "fields/field_drop_block.h"
#include "fields/field_values.h"
#include "image/cpv2_image.h"
#include "image/effect_calls.h"
#include "image/image_resources.h"
#include "image/image_seams.h"
#include "image/preloaded_images.h"
#include "imaging/imaging_calls.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"

#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint8_t EMBOSS_THRESHOLD = 160;
constexpr std::uint32_t EMBOSS_KEY = 0x00FF00;
constexpr std::size_t LABEL_LIMIT = 255;
// Where a bitmap info header keeps its bits per pixel: after the size, width and height of 4 bytes
// each and the planes of 2.
constexpr std::size_t BITS_PER_PIXEL_OFFSET = 14;

Symbol *button_attribute(const CPR_FIELD *field, const char *name) {
    return field && !is_no_value(field->object) ? KelGetAttr(field->object, name) : MUSYM;
}

// The text of a char or text value with text; null for an empty one or any other value.
const char *non_empty_text(Symbol *v) {
    const char *text = char_or_text_of(v);
    return text && *text ? text : nullptr;
}

const char *button_message_text(Symbol *value) {
    if (is_no_value(value) || (value->flags & FLAG_LOGICAL)) return nullptr;
    return non_empty_text(value);
}

std::string trimmed(std::string text) {
    // For a text of blanks only, the search gives npos, and adding 1 wraps to 0, so everything is
    // erased.
    text.erase(std::min(text.size(), text.find_last_not_of(' ') + 1));
    return text;
}

// Names that the picture class takes directly and that must not go through the file search: those
// ending in ".___" with something before it, module resources and image containers.
bool loads_itself(const std::string &name) {
    return (name.size() >= 5 && name.compare(name.size() - 4, 4, ".___") == 0) ||
           IsModuleResourceName(name.c_str()) || FindImageContainerByName(name.c_str());
}

// A module resource named without a three-letter extension is a bitmap on the button face.
bool is_face_bitmap_name(const std::string &name) {
    return IsModuleResourceName(name.c_str()) && GetThreeLetterExtension(name.c_str()).empty();
}

// A number value with its fraction cut off.
std::optional<int> whole_number(Symbol *v) {
    if (is_no_value(v) || (v->flags & FLAG_LOGICAL)) return std::nullopt;
    const int type = value_type(v);
    if (type == TYPE_INT) return value_int(v);
    if (type == TYPE_FLOAT || type == TYPE_DOLLAR) return int(value_double(v));
    return std::nullopt;
}

int justification_of(const char *word) {
    return std::strcmp(word, "right") == 0 ? 2 : std::strcmp(word, "center") == 0 ? 1 : 0;
}

// A missing header gives 0 bits. The copy avoids reading a number through a pointer that may not
// be aligned.
std::uint16_t bits_of_header(const void *header) {
    std::uint16_t bits = 0;
    if (header) std::memcpy(&bits, static_cast<const char *>(header) + BITS_PER_PIXEL_OFFSET, 2);
    return bits;
}

// Without a blank the result is the empty end of the text, not null.
const char *after_word(const char *text) {
    const char *p = text;
    while (*p && *p != ' ')
        ++p;
    return *p == ' ' ? p + 1 : p;
}
} // namespace

void CImageButton::Picture::Release() {
    // A preloaded picture is not owned and is only forgotten. Clearing both members lets a second
    // call do nothing.
    if (owned) CPV2_Image::Delete(image);
    image = nullptr;
    owned = false;
}

CImageButton::CImageButton(CPR_FIELD *field) : FieldControl(field) {
    if (!field) return;
    toggle_ = field->mode == 1;
    state_ = field->status != 0 ? BUTTON_DOWN : BUTTON_UP;
    if (field->box && field->box->fontSpec) fontSpec_ = field->box->fontSpec;
}

CImageButton::~CImageButton() {
    RemoveToolTip();
    picture_.Release();
    dim_.Release();
    background_.Release();
}

bool CImageButton::Create(const char *, const QRect &rect, QWidget *parent) {
    if (!CreateWindow(BUTTON_CLASS, ChildStyle(true) | BS_OWNERDRAW, QString(), rect, parent))
        return false;
    SetUp();
    return true;
}

void CImageButton::OnDlgItemTaken() {
    SetUp();
}

// Shared by a button that creates its own window and one that takes over a dialog item. The widget
// and the field must both exist by now.
void CImageButton::SetUp() {
    QWidget *w = widget();
    w->setMouseTracking(true);
    w->installEventFilter(this);
    acceptsDrops_ = is_logical_word(GetSlotOrAttribute(field()->object, "drop", 1), "yes");
    w->setAcceptDrops(acceptsDrops_);
    DragAcceptFiles(w, acceptsDrops_);
    if (field()->option == 1) TakeDefaultId();
    ReadAttributes();
}

void CImageButton::ReadAttributes() {
    CPR_FIELD *f = field();
    // Style, label, justification and background are read before any picture, because LoadImageSet
    // builds faces and those are drawn from these values.
    style_ = BUTTON_RAISED;
    if (const char *style = char_or_text_of(button_attribute(f, "style")))
        style_ = std::strcmp(style, "flat") == 0       ? BUTTON_FLAT
                 : std::strcmp(style, "flat_xp") == 0  ? BUTTON_FLAT_XP
                 : std::strcmp(style, "light_xp") == 0 ? BUTTON_LIGHT_XP
                                                       : BUTTON_RAISED;
    if (const char *label = non_empty_text(button_attribute(f, "label"))) ReadLabel(label);
    if (const char *justify = non_empty_text(button_attribute(f, "text_justify")))
        justification_ = justification_of(justify);
    if (const char *background = non_empty_text(button_attribute(f, "background")))
        background_ = LookUpPicture(background);
    fitBackground_ = is_logical_word(button_attribute(f, "fit_background"), "yes");
    // The value the creator applies next names the picture; without one the object's name.
    const char *name =
        is_no_value(f->initialValue) ? non_empty_text(button_attribute(f, "name")) : nullptr;
    if (name) valueText_ = name;
    // Called even without a name, since a button without a picture still needs its up and hover
    // faces.
    LoadImageSet(name ? name : "", false, false);
    if (const char *dim = non_empty_text(button_attribute(f, "dim")))
        LoadImageSet(dim, true, true);
    else
        MakeDerivedDimPicture();
}

void CImageButton::ReadLabel(const char *text) {
    // Expects two numbers and then the text: "4 2 Open file" sets the offset to 4, 2 and the label
    // to "Open file". A plain "4 2" moves the offset and clears the label; a number that is
    // missing leaves its old offset in place.
    int x = labelOffset_.x(), y = labelOffset_.y();
    const int read = std::sscanf(text, "%d %d", &x, &y);
    if (read >= 1) labelOffset_.setX(x);
    if (read >= 2) labelOffset_.setY(y);
    label_.clear();
    const char *first = std::strchr(text, ' ');
    const char *second = first ? std::strchr(first + 1, ' ') : nullptr;
    if (read == 2 && second) label_ = std::string(second + 1).substr(0, LABEL_LIMIT);
}

// The result is either an owned, loaded picture or an empty one; a picture that fails to load is
// deleted here.
CImageButton::Picture CImageButton::LookUpPicture(const std::string &name) const {
    std::string candidate = loads_itself(name) ? name : ImageSeams().findImageFile(name.c_str());
    if (candidate.empty()) return {};
    auto *loaded = new CPV2_Image(candidate.c_str(), 0, 1);
    if (loaded->IsLoaded()) return {loaded, true};
    delete loaded;
    return {};
}

// Replaces the picture or the dim picture and rebuilds what depends on it: one up face for either
// set, and the hover face for the main set only. Pressed and latched faces are not touched, so
// callers that change the main picture later must drop them.
void CImageButton::LoadImageSet(const std::string &name, bool dim_set, bool emboss) {
    Picture &slot = dim_set ? dim_ : picture_;
    std::string &name_string = dim_set ? dimName_ : pictureName_;
    slot.Release();
    if (name.empty()) {
        if (const char *id = char_or_text_of(button_attribute(field(), "CLSID")))
            slot = {new CPV2_Image((std::string(id) + ".___").c_str(), 0, 1), true};
    } else if (CPV2_Image *preloaded = FindPreloadedImage(name.c_str())) {
        // The slot does not own a preloaded picture, so Release will not delete it.
        slot = {preloaded, false};
        name_string = name;
    } else {
        const bool class_id = name.rfind("CLSID ", 0) == 0;
        const std::string working = trimmed(class_id ? name.substr(6) + ".___" : name);
        slot = LookUpPicture(working);
        // "CLSID abc" is kept as "abc.___", a name that Rebuild can load again without the prefix.
        name_string = class_id ? working : name;
    }
    CPV2_Image *picture = slot.image;
    const bool grey = picture && is_logical_word(button_attribute(field(), "grayscale"), "yes");
    if (grey) {
        if (is_face_bitmap_name(name_string)) picture->SetKeyColor(GetSysColor(COLOR_BTNFACE));
        picture->SetGrayscale(1);
    }
    (dim_set ? dimUp_ : up_) = BuildFaceOf(FACE_UP, false, slot, name_string, emboss);
    // Grey is meant for the up face only. It is switched off and the rendering thrown away, or the
    // hover face would come out grey as well.
    if (grey) {
        picture->SetGrayscale(0);
        picture->DiscardRendering();
    }
    if (dim_set) return;
    std::optional<int> brightness = whole_number(button_attribute(field(), "brightness"));
    if (brightness && picture) {
        if (is_face_bitmap_name(name_string)) picture->SetKeyColor(GetSysColor(COLOR_BTNFACE));
        picture->SetBrightness(&*brightness);
    }
    hover_ = BuildFaceOf(FACE_HOVER, false, slot, name_string, false);
    // Brightness applies to the hover face alone, so the picture goes back to 0 before anything
    // else is drawn from it.
    if (brightness && picture) {
        int none = 0;
        picture->SetBrightness(&none);
        picture->DiscardRendering();
    }
}

// Makes the disabled look from the main picture, so it must run after that one is loaded. It
// leaves dimName_ alone: an empty dimName_ is how Rebuild and HandleMessage know that the dim
// picture is derived.
void CImageButton::MakeDerivedDimPicture() {
    CPV2_Image *picture = picture_.image;
    if (!picture) {
        dim_.Release();
        dimUp_.reset();
        return;
    }
    const ImagingCalls &img = Imaging();
    // Works on a copy of the same size, so the main picture keeps its colours.
    std::uint32_t copy = img.resample(picture->GetImageHandle(), picture->GetWidth(),
                                      picture->GetHeight(), nullptr, RESAMPLE_FLAGS);
    if (!copy) return;
    std::int32_t flags = 0;
    std::uint16_t bits = bits_of_header(img.header(copy, &flags));
    // Only images of up to 8 bits are embossed, so deeper ones are first reduced to 256 colours.
    // If that fails, bits stays above 8 and the dim picture is a plain copy.
    if (bits > 8) {
        if (std::uint32_t reduced = img.reduceColors(copy, 256, 0)) {
            img.free(copy);
            copy = reduced;
            bits = bits_of_header(img.header(copy, &flags));
        }
    }
    if (bits <= 8 && Effects().embossIcon(copy, EMBOSS_THRESHOLD, GetSysColor(COLOR_BTNHIGHLIGHT),
                                          GetSysColor(COLOR_BTNSHADOW)))
        img.setKeyColor(copy, EMBOSS_KEY);
    dim_.Release();
    dim_ = {new CPV2_Image(copy, 0), true};
    dimUp_ = BuildFaceOf(FACE_UP, false, dim_, dimName_, false);
}

// Both faces were drawn from the old picture or label and must not outlive it.
void CImageButton::DropPressedFaces() {
    pressed_.reset();
    latched_.reset();
}

void CImageButton::Rebuild() {
    LoadImageSet(pictureName_, false, false);
    if (!dimName_.empty())
        LoadImageSet(dimName_, true, true);
    else
        MakeDerivedDimPicture();
    DropPressedFaces();
}

void CImageButton::SetFriendState(int state) {
    CPR_FIELD *f = field();
    CPR_FIELD *other = f ? f->friendField : nullptr;
    auto *button = other ? dynamic_cast<CImageButton *>(FieldControl::Of(other->control)) : nullptr;
    if (!button || button == this) return;
    // The other button's state is set directly, without going through its own friend, so two
    // buttons that name each other do not call back and forth.
    button->state_ = state;
    button->widget()->update();
}

void CImageButton::RedrawInParent() {
    QWidget *w = widget();
    // The parent repaints the area behind the button at once, while the button's own update waits
    // for the event loop and so comes after it.
    if (QWidget *parent = w->parentWidget()) parent->repaint(w->geometry());
    w->update();
}

// Returns 0 only when there is no text, widget or field. A text that matches no verb is taken as
// the name of a new picture, so a new verb has to be tested before the last branch.
int CImageButton::HandleMessage(Symbol *value) {
    const char *text = button_message_text(value);
    QWidget *w = widget();
    if (!text || !w || !field()) return 0;
    auto starts = [text](const char *verb) { return TextStartsWith(text, verb); };
    // Runs the rest of a drop message as a message of its own, so a dropped name ends up in the
    // picture branch. The temporary value is freed once the inner call is done.
    auto apply = [this](const char *rest) {
        Symbol *part = make_char(rest);
        HandleMessage(part);
        free_value(part);
    };
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0) {
        w->setEnabled(text[0] == 'a');
        w->update();
    } else if (starts("text_justify ")) {
        justification_ = justification_of(text + 13);
    } else if (starts("font ")) {
        fontSpec_ = text + 5;
        // An unknown font leaves the old one in use, though the new specification is kept.
        if (const Font *font = GetCachedFont(field()->window, fontSpec_.c_str(), 0)) {
            w->setFont(font->qfont);
            field()->box->font = font;
        }
        // Faces contain text only with a label or when no picture is present; otherwise a new font
        // changes nothing in them.
        if (!label_.empty() || !picture_.image) {
            Rebuild();
            w->update();
        }
    } else if (std::strcmp(text, "input") == 0) {
        w->setFocus(Qt::OtherFocusReason);
    } else if (std::strcmp(text, "select") == 0 || std::strcmp(text, "unselect") == 0) {
        state_ = text[0] == 's' ? BUTTON_DOWN : BUTTON_UP;
        RedrawInParent();
    } else if (std::strcmp(text, "raised") == 0) {
        state_ = BUTTON_RAISED_LOOK;
        w->update();
    } else if (starts("field_drop ")) {
        // The first word is the dragged object's name and is skipped: "field_drop obj pic" applies
        // "pic".
        apply(after_word(text + 11));
    } else if (starts("drop ")) {
        apply(text + 5);
    } else if (starts("label ")) {
        ReadLabel(text + 6);
        // The label is painted into the faces, so new text needs new faces.
        Rebuild();
        w->update();
    } else if (starts("resize ") || starts("bgc") || starts("txc")) {
        Rebuild();
        w->update();
    } else if (starts("background ")) {
        background_.Release();
        background_ = LookUpPicture(text + 11);
    } else if (starts("CLSID ")) {
        // The whole text goes on, because LoadImageSet recognises the prefix itself.
        LoadImageSet(text, false, false);
        DropPressedFaces();
        w->update();
    } else if (starts("dim ")) {
        LoadImageSet(text + 4, true, true);
        // The dim picture shows only while the button is disabled.
        if (!w->isEnabled()) w->update();
    } else {
        if (pictureName_ != text) valueText_ = text;
        LoadImageSet(text, false, false);
        // A derived dim picture follows the picture, or the old one would show when disabled.
        if (dimName_.empty()) MakeDerivedDimPicture();
        DropPressedFaces();
        if (w->isEnabled()) w->update();
    }
    return 1;
}

Symbol *CImageButton::ControlValue() {
    return TextValueOrEmpty(valueText_.c_str());
}

namespace {
// Only constructs the button; its window comes later, through Create or OnDlgItemTaken.
FieldControl *make_image_button(CPR_FIELD *field) {
    return new CImageButton(field);
}
} // namespace

void RegisterImageButtonControl() {
    RegisterFieldControlClass(FIELD_BOX, make_image_button);
}
