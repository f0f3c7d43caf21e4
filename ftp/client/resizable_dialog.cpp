/*
 * Keeps the dialog's controls in place as the window is resized. OnInitDialog records the starting
 * size and anchors the direct children that have an id as fixed; a later AddAnchor for the same id
 * replaces that entry. Each resize then computes the rectangles afresh from the initial ones and
 * the growth since the starting size, and stores the results for BackgroundRegion. OnInitDialog
 * has to run before AddAnchor, because centre offsets are measured from the starting size.
 */
#include "resizable_dialog.h"

#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// The edge plus half the growth, rounded as the layout has always rounded it.
int plus_half(int edge, int growth) {
    // An edge at 100 with growth 5 gives 103, with growth 4 it gives 102. Neighbours that share an
    // edge get the same result, so they neither overlap nor part.
    return static_cast<int>(std::trunc(edge + growth * 0.5 + 0.5));
}

// The edges [near, far) of one axis for a mode; size is the dialog's current extent.
void anchor_axis(int mode, int near, int far, int growth, int size, int centre_offset,
                 int &out_near, int &out_far) {
    out_near = near;
    out_far = far;
    switch (mode) {
    case CFtpResizableDlg::anchor_stretch:
        out_far = far + growth;
        break;
    case CFtpResizableDlg::anchor_move:
        out_near = near + growth;
        out_far = far + growth;
        break;
    case CFtpResizableDlg::anchor_centre:
        // Growth is not used here: a control 100 wide at 150 in a 400 wide dialog has offset -50,
        // so at width 500 it spans 200 to 300.
        out_near = size / 2 + centre_offset;
        out_far = out_near + (far - near);
        break;
    case CFtpResizableDlg::anchor_stretch_half:
        out_far = plus_half(far, growth);
        break;
    case CFtpResizableDlg::anchor_move_half_stretch:
        out_near = plus_half(near, growth);
        out_far = far + growth;
        break;
    case CFtpResizableDlg::anchor_move_half:
        out_near = plus_half(near, growth);
        out_far = plus_half(far, growth);
        break;
    default:
        break;
    }
}

} // namespace

CFtpResizableDlg::CFtpResizableDlg(QWidget *parent) : QDialog(parent) {}

QWidget *CFtpResizableDlg::control(int id) const {
    if (id == 0) return nullptr;
    QWidget *found =
        widget_of(GetDlgItem(handle_for_widget(const_cast<CFtpResizableDlg *>(this)), id));
    // Geometry is relative to the parent, so only direct children can be placed in the dialog's
    // coordinates.
    return found && found->parentWidget() == this ? found : nullptr;
}

void CFtpResizableDlg::OnInitDialog() {
    initial_size_ = size();
    const QObjectList &children = this->children();
    // From the top of the stacking order down, as the controls were laid over each other.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (!child || child->isWindow()) continue;
        int id = GetDlgCtrlID(handle_for_widget(child));
        if (id != 0) AddAnchor(id, anchor_fixed, anchor_fixed);
    }
    initialised_ = true;
    apply_size_limits();
}

void CFtpResizableDlg::AddAnchor(int id, int horizontal, int vertical, bool keep_background) {
    QWidget *widget = control(id);
    if (!widget) return;
    Anchor anchor;
    anchor.id = id;
    anchor.horizontal = horizontal;
    anchor.vertical = vertical;
    anchor.keep_background = keep_background;
    anchor.initial = anchor.current = widget->geometry();
    // In a window that has already grown, the widget's geometry includes the growth. A moving
    // control shifted from 300 to 350 would be taken as starting at 350 and land at 400 on the
    // next resize; the recorded rectangle, which ClearAnchors leaves alone, prevents that.
    if (auto recorded = recorded_.find(id); keep_rectangles && recorded != recorded_.end())
        anchor.initial = recorded->second;
    recorded_[id] = anchor.initial;
    anchor.centre_x = anchor.initial.left() - initial_size_.width() / 2;
    anchor.centre_y = anchor.initial.top() - initial_size_.height() / 2;
    anchors_.erase(std::remove_if(anchors_.begin(), anchors_.end(),
                                  [id](const Anchor &a) { return a.id == id; }),
                   anchors_.end());
    anchors_.push_back(anchor);
}

void CFtpResizableDlg::SetResizable(bool horizontal, bool vertical) {
    allow_horizontal_ = horizontal;
    allow_vertical_ = vertical;
    apply_size_limits();
}

void CFtpResizableDlg::ClearAnchors() {
    anchors_.clear();
}

void CFtpResizableDlg::OffsetAnchor(int id, int dx, int dy) {
    for (Anchor &anchor : anchors_)
        if (anchor.id == id) anchor.initial.translate(dx, dy);
    // The recorded copy moves too, or a later AddAnchor that reuses it would undo the shift.
    if (auto recorded = recorded_.find(id); recorded != recorded_.end())
        recorded->second.translate(dx, dy);
}

void CFtpResizableDlg::set_initial_height(int height) {
    // Growth is now measured from this height: after a change from 400 to 482, a window 482 high
    // counts as not grown.
    initial_size_.setHeight(height);
    apply_size_limits();
}

// The smallest size is the initial one; an axis that may not grow is fixed at it.
void CFtpResizableDlg::apply_size_limits() {
    // Until OnInitDialog has stored the starting size there is nothing to limit to; flags set
    // earlier by SetResizable are applied then.
    if (!initialised_) return;
    setMinimumSize(initial_size_);
    setMaximumSize(allow_horizontal_ ? QWIDGETSIZE_MAX : initial_size_.width(),
                   allow_vertical_ ? QWIDGETSIZE_MAX : initial_size_.height());
}

void CFtpResizableDlg::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ArrangeAnchors();
}

void CFtpResizableDlg::ArrangeAnchors() {
    if (anchors_.empty()) return;
    int dx = width() - initial_size_.width();
    int dy = height() - initial_size_.height();
    for (Anchor &anchor : anchors_) {
        const QRect &r = anchor.initial;
        int left, right, top, bottom;
        // The far edge is left plus width because QRect::right() lies one pixel short of it.
        anchor_axis(anchor.horizontal, r.left(), r.left() + r.width(), dx, width(), anchor.centre_x,
                    left, right);
        anchor_axis(anchor.vertical, r.top(), r.top() + r.height(), dy, height(), anchor.centre_y,
                    top, bottom);
        anchor.current = QRect(left, top, right - left, bottom - top);
        if (QWidget *widget = control(anchor.id)) widget->setGeometry(anchor.current);
    }
}

QRegion CFtpResizableDlg::BackgroundRegion() const {
    QRegion region(rect());
    // Visibility is not checked, so a hidden control's rectangle is cut out as well unless it was
    // anchored with keep_background.
    for (const Anchor &anchor : anchors_)
        if (!anchor.keep_background) region -= anchor.current;
    return region;
}
