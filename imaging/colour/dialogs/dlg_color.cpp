#include "colour_dialogs/dlg_color.h"

#include "colour_dialogs/colour_text.h"
#include "colour_dialogs/fld_color_palette.h"
#include "dialog_units.h"

#include "app/windows/color_text.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSize>
#include <QTimer>

#include <initializer_list>

namespace {

constexpr int picker_width = 106;
constexpr int picker_height = 187;
constexpr int close_bitmap_id = 291;
constexpr int more_bitmap_id = 288;
constexpr int eyedropper_cursor_id = 287;
constexpr int picker_text_limit = 31;
constexpr int picker_border = 1;

QColor picker_qcolor(ColorRef colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void draw_raised_frame(QPainter &painter, int x, int y, int w, int h) {
    painter.setPen(picker_qcolor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(x, y + h - 1, x, y);
    painter.drawLine(x, y, x + w - 1, y);
    painter.setPen(picker_qcolor(GetSysColor(COLOR_WINDOWFRAME)));
    painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    painter.drawLine(x + w - 1, y + h - 1, x, y + h - 1);
    painter.setPen(picker_qcolor(GetSysColor(COLOR_BTNSHADOW)));
    painter.drawLine(x + w - 2, y + 1, x + w - 2, y + h - 2);
    painter.drawLine(x + w - 2, y + h - 2, x + 1, y + h - 2);
}

// The text typed so far as a colour: "0x" reads as "#", a missing "#" is supplied and the
// missing digits are taken as f.
QString completed_colour_text(QString text) {
    text = text.left(picker_text_limit);
    text.replace("0x", "#");
    if (!text.startsWith('#')) text.prepend('#');
    while (text.size() < 7)
        text.append('f');
    return text;
}

QCursor eyedropper_cursor() {
    const QImage image =
        load_resource_image(PROGRAM_MODULE, ResourceKind::cursor, eyedropper_cursor_id);
    if (image.isNull()) return QCursor(Qt::CrossCursor);
    // The tip of the dropper is its bottom-left pixel.
    return QCursor(QPixmap::fromImage(image), 0, image.height() - 1);
}

} // namespace

DlgColor::DlgColor(QWidget *owner) : QDialog(owner), owner_(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QFont font = colour_dialog_font("MS Sans Serif", 8);
    setFont(font);
    const DialogBaseUnits base = dialog_base_units(font);
    // The client area as the template gives it, inside a one-pixel border.
    setFixedSize(dialog_units_to_pixels(QRect(0, 0, picker_width, picker_height), base).size() +
                 QSize(2 * picker_border, 2 * picker_border));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    close_button_ =
        place_in_dialog_units(new QPushButton("x", this), base, PICKER_CLOSE_ID, 92, 3, 12, 10);
    close_button_->hide();
    connect(close_button_, &QPushButton::clicked, this, &DlgColor::OnCloseCommand);
    text_ = place_in_dialog_units(new QLineEdit(this), base, PICKER_TEXT_ID, 3, 2, 50, 12);
    connect(text_, &QLineEdit::textEdited, this, &DlgColor::OnTextEdited);
    // The palette takes the place of the template's frame.
    palette_ =
        place_in_dialog_units(new FldColorPalette(this), base, PICKER_PALETTE_ID, 0, 15, 106, 172);
    for (QWidget *part : std::initializer_list<QWidget *>{close_button_, text_, palette_})
        part->move(part->pos() + QPoint(picker_border, picker_border));
    palette_->paletteChanged = [this](ColorRef colour) { OnPaletteChanged(colour); };
    palette_->paletteSelected = [this](ColorRef colour) { OnPaletteSelected(colour); };
}

QRect DlgColor::PartRect(int id) const {
    const DialogBaseUnits base = dialog_base_units(font());
    switch (id) {
    case PICKER_CLOSE_ID:
        return close_button_->geometry();
    case PICKER_SWATCH_ID:
        return dialog_units_to_pixels(QRect(57, 1, 12, 12), base)
            .translated(picker_border, picker_border);
    case PICKER_MORE_ID:
        return dialog_units_to_pixels(QRect(74, 1, 12, 12), base)
            .translated(picker_border, picker_border);
    case PICKER_PALETTE_ID:
        return palette_->geometry();
    case PICKER_TEXT_ID:
        return text_->geometry();
    default:
        return rect();
    }
}

void DlgColor::SetColor(ColorRef colour) {
    palette_->SelectColor(colour);
    OnPaletteChanged(colour);
}

bool DlgColor::PickColor(std::string &text, bool right_align) {
    right_align_ = right_align;
    initial_ = current_;
    OnInitDialog();
    qApp->installEventFilter(this);
    const int result = exec();
    qApp->removeEventFilter(this);
    ReleasePointer();
    if (result != QDialog::Accepted) return false;
    text = (current_ & 0xFF000000) ? std::string() : FormatHexColor(current_);
    return true;
}

void DlgColor::AcceptColor() {
    accept();
}

void DlgColor::CancelPicker() {
    reject();
}

void DlgColor::OnInitDialog() {
    QRect frame(QPoint(0, 0), size());
    if (requested_ == QPoint(-1, -1)) {
        const QRect around = owner_ ? owner_->frameGeometry()
                                    : QGuiApplication::primaryScreen()->availableGeometry();
        frame.moveCenter(around.center());
    } else {
        frame.moveTopLeft(requested_);
    }
    PlaceOnScreen(frame);
    text_->setText(QString::fromStdString(FormatHexColor(current_)));
    palette_->SetBackgroundColor(background_);
    palette_->SelectColor(current_);
    setFocus();
}

void DlgColor::PlaceOnScreen(QRect frame) {
    if (right_align_) frame.translate(-frame.width(), 0);
    QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Edges as the system counts them: right and bottom one past the last pixel.
    const int right = frame.x() + frame.width(), bottom = frame.y() + frame.height();
    const int area_right = area.x() + area.width(), area_bottom = area.y() + area.height();
    if (bottom > area_bottom)
        frame.translate(0, area_bottom - bottom);
    else if (frame.top() < area.top())
        frame.translate(0, area.top() - frame.top());
    if (right > area_right)
        frame.translate(area_right - right, 0);
    else if (frame.left() < area.left())
        frame.translate(area.left() - frame.left(), 0);
    frame.translate(-1, -1);
    move(frame.topLeft());
}

bool DlgColor::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        OnMouseMove(mapFromGlobal(global), global);
    } else if (event->type() == QEvent::Leave && watched == this) {
        // Moves over other windows are not the popup's until it holds the pointer, so the
        // pointer leaving it takes the pointer.
        OnMouseMove(mapFromGlobal(QCursor::pos()), QCursor::pos());
    }
    return QDialog::eventFilter(watched, event);
}

void DlgColor::OnMouseMove(QPoint point, QPoint global) {
    if (text_->hasFocus() || !isEnabled()) return;
    if (!rect().contains(point)) {
        if (!armed_) return;
        if (!captured_) {
            grabMouse(eyedropper_cursor());
            captured_ = true;
        }
        PickScreenColor(global);
        return;
    }
    armed_ = true;
    if (captured_) ReleasePointer();
    if (!palette_->geometry().contains(point)) SetColor(initial_);
}

void DlgColor::PickScreenColor(QPoint global) {
    QScreen *screen = QGuiApplication::screenAt(global);
    if (!screen) return;
    const QPoint at = global - screen->geometry().topLeft();
    // Platforms that cannot read the screen give nothing, and the colour stays.
    const QImage pixel = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1) return;
    const QRgb rgb = pixel.pixel(0, 0);
    SetColor(make_color(qRed(rgb), qGreen(rgb), qBlue(rgb)));
}

void DlgColor::ReleasePointer() {
    if (captured_) releaseMouse();
    captured_ = false;
}

void DlgColor::OnPaletteChanged(ColorRef colour) {
    if (colour == current_ || text_->hasFocus()) return;
    current_ = colour;
    text_->setText(QString::fromStdString(FormatHexColor(colour)));
    update(PartRect(PICKER_SWATCH_ID));
}

void DlgColor::OnPaletteSelected(ColorRef colour) {
    current_ = colour;
    AcceptColor();
}

void DlgColor::OnTextEdited(const QString &typed) {
    if (typed != typed.toLower()) {
        const int cursor = text_->cursorPosition();
        text_->setText(typed.toLower());
        text_->setCursorPosition(cursor);
    }
    ColorRef colour = 0;
    ParseHexColor(completed_colour_text(text_->text()).toLatin1().constData(), &colour);
    SetColor(colour);
    current_ = colour;
    update(PartRect(PICKER_SWATCH_ID));
}

void DlgColor::OnCloseCommand() {
    current_ = NO_COLOR;
    AcceptColor();
}

void DlgColor::OnMoreColours() {
    armed_ = false;
    ReleasePointer();
    setEnabled(false);
    in_colour_dialog_ = true;
    ColorRef colour = current_;
    const bool chosen = choose_colour(owner_ ? handle_for_widget(owner_) : 0, colour);
    in_colour_dialog_ = false;
    setEnabled(true);
    if (!chosen) {
        CancelPicker();
        return;
    }
    SetColor(colour);
    current_ = colour;
    AcceptColor();
}

bool DlgColor::event(QEvent *event) {
    if (event->type() == QEvent::KeyPress && OnKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::event(event);
}

bool DlgColor::OnKey(int key) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (text_->hasFocus()) {
        if (enter) AcceptColor();
        if (key == Qt::Key_Escape) CancelPicker();
        return enter || key == Qt::Key_Escape;
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Escape:
        CancelPicker();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AcceptColor();
        return true;
    case Qt::Key_PageUp:
        palette_->MoveSelection(-1, 0, true);
        return true;
    case Qt::Key_PageDown:
        palette_->MoveSelection(-1, PALETTE_ROWS - 1, true);
        return true;
    case Qt::Key_Home:
        palette_->MoveSelection(0, -1, true);
        return true;
    case Qt::Key_End:
        palette_->MoveSelection(PALETTE_COLUMNS - 1, -1, true);
        return true;
    case Qt::Key_Left:
        palette_->MoveSelection(-1, 0, false);
        return true;
    case Qt::Key_Right:
        palette_->MoveSelection(1, 0, false);
        return true;
    case Qt::Key_Up:
        palette_->MoveSelection(0, -1, false);
        return true;
    case Qt::Key_Down:
        palette_->MoveSelection(0, 1, false);
        return true;
    default:
        return false;
    }
}

void DlgColor::changeEvent(QEvent *event) {
    // Another window taking the activation closes the popup, unless it is the colour
    // dialog the popup opened.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !in_colour_dialog_)
        QTimer::singleShot(0, this, &DlgColor::CancelPicker);
    QDialog::changeEvent(event);
}

void DlgColor::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), picker_qcolor(background_));
    painter.setPen(picker_qcolor(GetSysColor(COLOR_WINDOWFRAME)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect close = PartRect(PICKER_CLOSE_ID);
    const QImage cross = load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, close_bitmap_id);
    painter.drawImage(
        QPoint(close.x() + (close.width() - 16) / 2 - 1, close.y() + (close.height() - 16) / 2 - 1),
        cross, QRect(0, 0, 16, 16));
    const QRect more = PartRect(PICKER_MORE_ID);
    draw_raised_frame(painter, more.x(), more.y(), more.width(), more.height());
    const QImage dialog_icon =
        load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, more_bitmap_id);
    painter.drawImage(
        QPoint(more.x() + (more.width() - 12) / 2 - 1, more.y() + (more.height() - 12) / 2 - 1),
        dialog_icon, QRect(0, 0, 12, 12));
    const QRect swatch = PartRect(PICKER_SWATCH_ID);
    draw_raised_frame(painter, swatch.x(), swatch.y(), swatch.width(), swatch.height());
    painter.fillRect(swatch.adjusted(3, 3, -4, -4), picker_qcolor(current_));
}

void DlgColor::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) press_point_ = event->position().toPoint();
    QDialog::mousePressEvent(event);
}

void DlgColor::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint release = event->position().toPoint();
    const QPoint press = press_point_;
    press_point_ = QPoint(-1, -1);
    auto both_in = [&](int id) {
        const QRect part = PartRect(id);
        return part.contains(press) && part.contains(release);
    };
    if (both_in(PICKER_CLOSE_ID))
        CancelPicker();
    else if (both_in(PICKER_MORE_ID))
        OnMoreColours();
    else if (both_in(PICKER_SWATCH_ID))
        AcceptColor();
    else if (!rect().contains(release))
        AcceptColor();
}

bool OpenColorPicker(QWidget *owner, std::string &text, const PickerAnchor &anchor) {
    DlgColor picker(owner);
    picker.SetColor(ColorFromText(text.c_str()));
    if (anchor.right == -1)
        picker.SetRequestedPosition(QPoint(-1, -1));
    else
        picker.SetRequestedPosition(QPoint(anchor.right, anchor.bottom + 2));
    return picker.PickColor(text, false);
}
