/*
 * Loads the picture once in the constructor, sizes the dialog to it, and lets the mouse and key
 * handlers end the modal loop that run() starts.
 */
#include "about_dialog.h"

#include "dialog_layout.h"
#include "ftp_dialog_ids.h"
#include "ftp_strings.h"

#include "platform/gui/resource_packs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int about_bitmap = 215;
// Differs from QDialog's Accepted (1) and Rejected (0), so a caller of run() can tell this way of
// closing.
constexpr int closed_by_user = -1;
} // namespace

CFtpAboutDlg::CFtpAboutDlg(QWidget *parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    QImage picture = load_resource_image(ftp_pack, ResourceKind::bitmap, about_bitmap);
    handle_for_widget(this);
    auto *label = new QLabel(this);
    SetDlgCtrlID(handle_for_widget(label), id_about_picture);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(0, 0, picture.width(), picture.height());
    // An empty picture would leave a dialog of no size, so 200 by 120 pixels is used instead.
    setFixedSize(picture.size().isEmpty() ? QSize(200, 120) : picture.size());
}

int CFtpAboutDlg::run() {
    return exec();
}

void CFtpAboutDlg::mousePressEvent(QMouseEvent *event) {
    // Other buttons, such as the middle one, leave the box open.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        done(closed_by_user);
    QDialog::mousePressEvent(event);
}

void CFtpAboutDlg::keyPressEvent(QKeyEvent *event) {
    done(closed_by_user);
    event->accept();
}
