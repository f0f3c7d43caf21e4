// The image button's faces and painting, its pointer states and what it reports.
#include "imaging/controls/image_button.h"

#include "fields/field_messages.h"
#include "image/cpv2_image.h"
#include "imaging/controls/field_drops.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/window_events.h"
#include "engine/kelgen.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/system_tables.h"

#include <QDropEvent>
#include <QPainter>
#include <QWidget>

namespace {
constexpr int BORDER_SHADOW = 16;
// The focus frame in DrawItem needs both sides to exceed this, so a 16 by 40 button shows none and
// a 17 by 17 one does.
constexpr int FOCUS_FRAME_MINIMUM = 16;
constexpr int BUTTON_DOUBLE_CLICKED_CODE = 5;
constexpr int VK_LEFT_ARROW = 0x25;
constexpr int VK_DOWN_ARROW = 0x28;

// A press or release of the button as a mouse event of its window: the point in the layout's
// cell, the view, else the dialog, else the frame as the area.
void report_button_mouse(CPR_FIELD *field, QWidget *button, MessageId message, QPoint point) {
    // A button without a field or window reports nothing.
    CPR_WIN *window = field ? field->window : nullptr;
    if (!window) return;
    QWidget *area = window->view ? window->view : window->dialog ? window->dialog : window->frame;
    if (!area) return;
    // The pointer position is relative to the button, so the box's origin is added: (3, 4) in a
    // box at (100, 50) goes out as (103, 54). Without a box it is passed on unchanged.
    const EventPoint at{point.x() + (field->box ? field->box->x : 0),
                        point.y() + (field->box ? field->box->y : 0)};
    int changed = 0;
    DispatchWindowEvent(area, window, button, message, &at, nullptr, MUSYM, &changed);
}

// The bitmap is built on the first call and kept, so repeated focus painting shares one pattern.
std::shared_ptr<Bitmap> focus_checkerboard() {
    static const std::uint8_t rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                          0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    static const std::shared_ptr<Bitmap> pattern = create_mono_bitmap(8, 8, rows);
    return pattern;
}
} // namespace

// Gathers the inputs BuildFace needs from the field, its box and the button's own settings. The
// field is dereferenced without a test, so a caller must have checked it first, as BuildFaceOf
// does.
FaceSpec CImageButton::SpecOf(ButtonFace face, const Picture &picture, const std::string &caption,
                              bool emboss) {
    CPR_FIELD *f = field();
    QWidget *w = widget();
    FaceSpec s;
    s.face = face;
    s.style = style_;
    s.width = w ? w->width() : 0;
    s.height = w ? w->height() : 0;
    const LayoutBox *box = f->box.get();
    // Without a box the face falls back to the system button colour as background and 0 for the
    // other two colours.
    s.colors =
        FaceColorsOf(box ? box->background : GetSysColor(COLOR_BTNFACE), box ? box->foreground : 0,
                     box ? box->text : 0, f->borderStyle == BORDER_SHADOW);
    s.subtype = f->subtype;
    s.align = f->alignment;
    s.picture = picture.image;
    s.background = background_.image;
    s.fitBackground = fitBackground_;
    s.caption = caption;
    s.emboss = emboss;
    s.label = label_;
    s.labelOffset = labelOffset_;
    // The spec points at the button's own member here, so it must not outlive the button.
    s.justification = &justification_;
    // A label font is set only when the cache finds one; otherwise hasLabelFont keeps its default.
    if (!fontSpec_.empty())
        if (const Font *font = GetCachedFont(f->window, fontSpec_.c_str(), 0)) {
            s.labelFont = font->qfont;
            s.hasLabelFont = true;
        }
    s.captionFont = box && box->font ? box->font->qfont : (w ? w->font() : QFont());
    return s;
}

std::shared_ptr<Bitmap> CImageButton::BuildFaceOf(ButtonFace face, bool dither,
                                                  const Picture &picture,
                                                  const std::string &caption, bool emboss) {
    if (!widget() || !field()) return nullptr;
    FaceSpec s = SpecOf(face, picture, caption, emboss);
    s.dither = dither;
    return BuildFace(s);
}

// The up and hover faces are returned as they stand and may be null. The pressed face is built on
// first demand and then reused.
std::shared_ptr<Bitmap> CImageButton::Face(ButtonFace face, bool dither) {
    switch (face) {
    case FACE_UP:
        return up_;
    case FACE_HOVER:
        return hover_;
    case FACE_PRESSED: {
        // The reference picks which member is filled, so the dithered and plain pressed faces are
        // cached apart. If building returns null the slot stays empty and the next paint tries
        // again.
        std::shared_ptr<Bitmap> &slot = dither ? latched_ : pressed_;
        if (!slot) slot = BuildFaceOf(FACE_PRESSED, dither, picture_, pictureName_, false);
        return slot;
    }
    }
    return nullptr;
}

// Flat and raised buttons have their face copied whole; the other styles leave out the pixels in
// the key colour. The caller sets disabled_set when the button has its own disabled artwork, which
// keeps the overlay from dimming it again.
void CImageButton::DrawFace(DrawContext &dc, const Bitmap &face, bool disabled_set) {
    const bool disabled = widget() && !widget()->isEnabled();
    if (style_ == BUTTON_FLAT || style_ == BUTTON_RAISED) {
        if (QImage *pixels = dc.surfaceForWriting()) {
            QPainter painter(pixels);
            // Source mode replaces the target pixels, alpha included, instead of blending the face
            // with them.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, face.image());
        }
        if (disabled && !disabled_set)
            DrawDisabledOverlay(dc, face.width(), face.height(), state_, field()->box->background);
        return;
    }
    // The toolkit paints the parent under the button, so the keyed pixels show it.
    DrawTransparentBitmap(dc, face, 0, 0, GetSysColor(COLOR_BTNFACE));
    // The frame belongs to the resting look only, so hovering or pressing drops it. An 80 by 24
    // face passes {1, 1, 78, 22}.
    if (!hovering_ && !pressing_ && field()->option == 1)
        DrawXPFrame(dc, {1, 1, face.width() - 2, face.height() - 2}, XP_DEFAULT);
}

// Picks a face from the state, draws it and the focus frame into surface_, and copies that to the
// item's painter in one step.
void CImageButton::DrawItem(const DrawItemInfo &item) {
    QWidget *w = widget();
    if (!(item.action & ODA_DRAWENTIRE) || !item.painter || !w || !field()) return;
    // Either a dim picture or a ready dimmed face counts as disabled artwork.
    const bool disabled_set = !w->isEnabled() && (dim_.image || dimUp_);
    std::shared_ptr<Bitmap> face;
    // Down is tested before hover, so a held button never shows the hover face. A flat button that
    // stays down with the pointer away and no press under way gets the dithered face; moving the
    // pointer onto it switches to the plain pressed one.
    if (state_ == BUTTON_DOWN)
        face = Face(FACE_PRESSED, style_ == BUTTON_FLAT && !pressing_ && !hovering_);
    else if (state_ == BUTTON_RAISED_LOOK || (style_ != BUTTON_RAISED && hovering_))
        face = disabled_set ? dimUp_ : hover_;
    else
        face = disabled_set ? dimUp_ : up_;
    if (!face) return;
    surface_ = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    {
        // The context lives only in this block, so it is gone before surface_ is read for the
        // final copy.
        DrawContext dc(*this);
        dc.setBkColor(field()->box->background);
        DrawFace(dc, *face, disabled_set);
        if (w->hasFocus() && w->width() > FOCUS_FRAME_MINIMUM &&
            w->height() > FOCUS_FRAME_MINIMUM) {
            // The frame moves one pixel right and down with a pressed face: at 80 by 24 it is {2,
            // 2, 78, 22} when up and {3, 3, 79, 23} when down.
            const EdgeRect frame = state_ == BUTTON_DOWN
                                       ? EdgeRect{3, 3, w->width() - 1, w->height() - 1}
                                       : EdgeRect{2, 2, w->width() - 2, w->height() - 2};
            dc.frameRect(frame, pattern_brush(focus_checkerboard()));
        }
    }
    item.painter->drawImage(0, 0, surface_);
}

// Returning true ends the message here, while false leaves it to further handling. The mouse cases
// mostly return false, because they only track the look of the button.
bool CImageButton::OnWindowMessage(MessageId message, WParam wparam, LParam lparam,
                                   LResult &result) {
    QWidget *w = widget();
    const QPoint point(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    switch (message) {
    case WM_REFLECT_BASE + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DrawItemInfo *>(lparam));
        result = 1;
        return true;
    case WM_DROPFILES:
        OnDropFiles(MemHandle(wparam));
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        // The flag makes this run once per entry; eventFilter clears it when the pointer leaves.
        if (style_ != BUTTON_RAISED && !hovering_ && w->rect().contains(point)) {
            hovering_ = true;
            w->update();
            SetFriendState(BUTTON_RAISED_LOOK);
        }
        return false;
    case WM_LBUTTONDOWN:
        report_button_mouse(field(), w, message, point);
        // The field is read again because the dispatched event may have left the button without
        // one; nothing of the button is touched in that case.
        if (!field()) return true;
        pressing_ = true;
        // Kept so that a release outside the button can undo the press: a toggle that was already
        // down goes back to down.
        savedState_ = state_;
        if (hovering_) SetFriendState(BUTTON_DOWN);
        state_ = BUTTON_DOWN;
        w->update();
        return false;
    case WM_LBUTTONUP:
        report_button_mouse(field(), w, message, point);
        if (!field()) return true;
        if (pressing_) {
            w->update();
            // Outside, the press is cancelled for the button and its friend. Inside, a plain
            // button springs up, while a toggle is left as it is at this point.
            if (!w->rect().contains(point)) {
                state_ = savedState_;
                SetFriendState(savedState_);
            } else if (!toggle_) {
                state_ = BUTTON_UP;
                SetFriendState(BUTTON_UP);
            }
        }
        pressing_ = false;
        return false;
    case WM_LBUTTONDBLCLK:
        // The double click is reported alone, not as a further click.
        ReportFieldEvent(2, 0);
        result = 0;
        return true;
    default:
        return false;
    }
}

// A click is reported with the pointer's place inside the button, read when the notification
// arrives and not when the press began. Codes other than the two tested return 0 and leave the
// friend alone.
LResult CImageButton::OnChildNotify(int code) {
    if (code != BN_CLICKED && code != BUTTON_DOUBLE_CLICKED_CODE) return 0;
    if (code == BUTTON_DOUBLE_CLICKED_CODE) {
        ReportFieldEvent(2, 0);
    } else if (QWidget *w = widget()) {
        const QPoint at = w->mapFromGlobal(cursor_screen_position());
        ReportFieldEvent(at.x(), at.y());
    }
    SetFriendState(state_);
    return 1;
}

bool CImageButton::OnKeyDown(int key) {
    // The four arrow keys have consecutive codes, 0x25 to 0x28, so one range test covers them.
    if (key < VK_LEFT_ARROW || key > VK_DOWN_ARROW || !field()) return false;
    if (CPR_FIELD *next = CPR_FIELD::FindRadioNeighbour(key, field()))
        if (next->control) next->control->setFocus(Qt::TabFocusReason);
    // The key is never claimed, even when focus has just moved.
    return false;
}

bool CImageButton::eventFilter(QObject *watched, QEvent *event) {
    QWidget *w = widget();
    if (watched != w) return FieldControl::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave && hovering_) {
        hovering_ = false;
        w->update();
        // During a press the friend keeps its state until the release settles it.
        if (!pressing_) SetFriendState(BUTTON_UP);
        return false;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Qt derives its drag enter and drag move events from QDropEvent, so this cast holds for all
    // three types let through above.
    auto *drop = static_cast<QDropEvent *>(event);
    // A drag that started on this button is refused like one on a button that takes no drops.
    // Returning true keeps the event from the widget.
    if (!acceptsDrops_ || drop->source() == w) {
        drop->ignore();
        return true;
    }
    if (type != QEvent::Drop) {
        if (AcceptsFileDrag(*drop)) drop->acceptProposedAction();
        return true;
    }
    if (MemHandle block = DropBlockOf(*drop)) {
        drop->acceptProposedAction();
        // The block travels as a message so that OnWindowMessage handles drops arriving either
        // way.
        SendMessage(handle(), WM_DROPFILES, WParam(block), 0);
        // The receiver may already have released the block, so it is freed only if still valid.
        if (mem_is_valid(block)) mem_free(block);
    }
    return true;
}

void CImageButton::OnDropFiles(MemHandle block) {
    const std::string message = DropMessageOfBlock(block);
    if (message.empty() || !field()) return;
    // The symbol is made for this one call and freed right after it.
    Symbol *text = make_char(message.c_str());
    RunFieldMessageFunction(field(), text);
    free_value(text);
}
