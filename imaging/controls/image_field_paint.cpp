// The image field's painting: border, fill and picture into the backing image, the target
// picture of a transition, and the paint event that copies the backing image to the screen.
#include "imaging/controls/image_field.h"

#include "image/cpv2_image.h"
#include "imaging/controls/picture_placement.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/shape_outline.h"
#include "platform/gui/controls.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"
#include "platform/media/media_device.h"
#include "platform/media/media_devices.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr std::uint32_t BORDER_RECTANGLE = 4;
constexpr std::uint32_t BORDER_SUNK = 32;
// The field's transition time over this is the milliseconds of a step.
constexpr int TRANSITION_TIME_DIVISOR = 50;
constexpr std::uint32_t BORDER_RAISED = 64;

// The style is compared as a whole value, not bit by bit: 96, sunk and raised together, gets no
// frame.
bool has_frame(std::uint32_t border) {
    return border == BORDER_SUNK || border == BORDER_RAISED || border == BORDER_RECTANGLE;
}

int edge_kind(std::uint32_t border) {
    return border == BORDER_SUNK     ? EDGE_SUNKEN
           : border == BORDER_RAISED ? EDGE_RAISED
                                     : EDGE_BLACK_FRAME;
}

// The right and bottom edges count as part of the area, so an area ending at 97 is passed on as
// ending at 98.
void fill_image_area(DrawContext &dc, const EdgeRect &r, ColorRef colour) {
    dc.fillRect({r.left, r.top, r.right + 1, r.bottom + 1}, solid_brush(colour));
}
} // namespace

// The image follows the window's size whenever it is asked for. After a resize the old content
// stays at the top left and new space has the button face colour; without a window the size is 1
// by 1.
QImage &CImage::backingImage() {
    const QSize size = widget() ? widget()->size() : QSize(1, 1);
    if (surface_.size() != size) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(color_to_qcolor(GetSysColor(COLOR_BTNFACE)));
        QPainter copy(&grown);
        copy.drawImage(0, 0, surface_);
        // Ended before the assignment, so that the finished image is no longer being painted when
        // it is shared.
        copy.end();
        surface_ = grown;
    }
    return surface_;
}

// Drawing done inside DrawItem must not ask for another paint, or each paint would cause the next
// one; painting_ marks that time.
void CImage::backingImageChanged() {
    if (!painting_ && widget()) widget()->update();
}

// The field must exist here; PaintPicture checks that before calling.
ColorRef CImage::BorderColor(bool black_when_panned) const {
    const CPR_FIELD *f = field();
    const bool on_page =
        f->canvasObject && f->canvasSide == 1 && f->window && f->window->layoutBox.get();
    const ColorRef colour = on_page ? f->window->layoutBox->background : GetSysColor(COLOR_BTNFACE);
    if (!black_when_panned || !IsViewField() || !picture_ || !widget()) return colour;
    const QSize client = widget()->size();
    // Both directions must exceed the client by more than one pixel: for a client of 100 by 100, a
    // picture of 102 by 102 gives black, one of 101 by 101 does not.
    const bool larger =
        client.width() < picture_->GetWidth() - 1 && client.height() < picture_->GetHeight() - 1;
    return larger ? 0 : colour;
}

void CImage::PaintPicture() {
    CPR_FIELD *f = field();
    QWidget *w = widget();
    if (!f || !w) return;
    DrawContext dc(*this);
    EdgeRect area{0, 0, w->width(), w->height()};
    // Written back to the field's record, so a field without a style has the rectangle style from
    // its first painting on.
    if (f->borderStyle == 0) f->borderStyle = BORDER_RECTANGLE;
    if (has_frame(f->borderStyle)) {
        // A window of 100 by 60 gives the area 2, 2, 97, 57. Sunk and raised frames then get one
        // more pixel at the right and bottom, 98 and 58, for fill and picture.
        area = {area.left + 2, area.top + 2, area.right - 3, area.bottom - 3};
        DrawBorderStyle(&dc, area.left, area.top, area.right, area.bottom, BorderColor(true),
                        edge_kind(f->borderStyle), true);
        if (f->borderStyle != BORDER_RECTANGLE) {
            ++area.right;
            ++area.bottom;
        }
    }
    // A transparent field skips the fill, so whatever the backing image held stays visible around
    // the picture.
    if (!f->transparent)
        fill_image_area(dc, area, f->box ? f->box->background : BorderColor(false));
    if (!picture_ || !picture_->IsLoaded()) return;
    const ImgRect picture_area{area.left, area.top, area.right, area.bottom};
    const int subtype = Subtype();
    if (subtype == IMAGE_SUBTYPE_VIEW || subtype == IMAGE_SUBTYPE_FIX) {
        const QPoint span(area.right - area.left, area.bottom - area.top);
        const ViewPlacement p =
            PlaceViewPicture(subtype == IMAGE_SUBTYPE_FIX, picture_area, picture_->GetWidth() - 1,
                             picture_->GetHeight() - 1, span, viewOffset_);
        picture_->Draw(&dc, &p.destination, &p.source, 1);
    } else if (subtype == IMAGE_SUBTYPE_SCALE) {
        const ImgRect d =
            PlaceScaledPicture(picture_area, picture_->GetSourceWidth(),
                               picture_->GetSourceHeight(), has_frame(f->borderStyle));
        picture_->Draw(&dc, &d, nullptr, 0);
    } else {
        // Other subtypes get the whole area as destination and no source rectangle.
        picture_->Draw(&dc, &picture_area, nullptr, 0);
    }
}

// Draws the picture over the whole client area without the field's border. The picture must be
// loaded, which PlayTransition checks first.
void CImage::DrawTransitionTarget(DrawContext &target, const EdgeRect &client) {
    const int subtype = Subtype();
    const ImgRect whole{client.left, client.top, client.right, client.bottom};
    if (subtype != IMAGE_SUBTYPE_VIEW && subtype != IMAGE_SUBTYPE_FIX) {
        picture_->Draw(&target, &whole, nullptr, 0);
        return;
    }
    const QPoint span(client.right - client.left, client.bottom - client.top);
    const ViewPlacement p =
        PlaceViewPicture(subtype == IMAGE_SUBTYPE_FIX, whole, picture_->GetWidth(),
                         picture_->GetHeight(), span, viewOffset_);
    // The fill covers the whole client area, so it has to come before the picture.
    if (p.margin)
        target.fillRect({client.left, client.top, client.right, client.bottom},
                        solid_brush(GetSysColor(COLOR_BTNFACE)));
    picture_->Draw(&target, &p.destination, &p.source, 1);
}

// Without a transition or a target bitmap, the new picture appears through an ordinary paint
// request, which DrawItem answers with PaintPicture.
void CImage::PlayTransition() {
    QWidget *w = widget();
    if (!picture_ || !picture_->IsLoaded() || !w) return;
    if (transitionCode_ == TRANSITION_NONE) {
        w->update();
        return;
    }
    // The player holds one target and one effect, so a running transition is ended before the next
    // target is made.
    transitions_.Finish();
    const EdgeRect client{0, 0, w->width(), w->height()};
    TransitionTarget target = MakeTransitionTarget(client.right, client.bottom);
    if (!target.context) {
        w->update();
        return;
    }
    DrawTransitionTarget(*target.context, client);
    // A time of 1000 gives steps of 20 ms. Negative times and those below 50 give 0, which the
    // player takes as its default step time.
    const std::uint32_t step_time =
        std::uint32_t(std::max(0, transitionTime_)) / std::uint32_t(TRANSITION_TIME_DIVISOR);
    // The player takes over the target. Its result is not needed, since the picture is shown at
    // once if the timer cannot start.
    transitions_.Start(transitionCode_, step_time, handle(), std::move(target),
                       FIELD_TRANSITION_STEPS, client);
}

void CImage::DrawItem(const DrawItemInfo &item) {
    if (!(item.action & ODA_DRAWENTIRE) || !item.painter) return;
    if (IsMovie()) {
        // The device's own display widget shows the picture; it is only asked to repaint.
        MediaDevice *device = field() ? FindMediaDevice(field()->mciDevice) : nullptr;
        if (QWidget *display = device ? device->Display() : nullptr) display->update();
        return;
    }
    // During a transition the backing image holds the steps painted so far; painting the field now
    // would show the finished picture too early. The copy below is made in both cases.
    if (!transitions_.Running()) {
        painting_ = true;
        PaintPicture();
        painting_ = false;
    }
    item.painter->drawImage(0, 0, backingImage());
}
