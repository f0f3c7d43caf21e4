// The client window's hint panel, its two tool tips, and the keys and clicks it looks at
// before its controls: F2 and F9 anywhere in the window, Stop while an operation runs.
#include "client_dialog.h"

#include "file_list.h"
#include "ftp_strings.h"
#include "image_button.h"
#include "remote_file_list.h"

#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

namespace {

struct HintText {
    int id, string;
};

// id_connect is not listed because its text depends on the connection, which Description checks
// first. An id without an entry, such as id_stop, yields an empty string, and ShowHint then leaves
// the panel as it is.
constexpr HintText hint_texts[] = {
    {id_top_combo, 115},    {id_bottom_combo, 116}, {id_bottom_pane, 138}, {id_top_pane, 138},
    {id_download, 102},     {id_upload, 103},       {id_parent, 104},      {id_new_folder, 105},
    {id_view, 108},         {id_rename, 106},       {id_delete, 107},      {id_refresh, 109},
    {id_clear_all, 112},    {id_for_transfer, 111}, {id_top_title, 139},   {id_bottom_title, 139},
    {id_for_updating, 110}, {id_for_deletion, 113}, {id_select_all, 114},  {id_browse, 136},
};
constexpr int string_connect_hint = 117;
constexpr int string_disconnect_hint = 118;
constexpr int string_browse_tip = 128;
constexpr int string_stop_tip = 135;
constexpr int first_hinted_id = 1003;
constexpr int last_hinted_id = 1043;

} // namespace

QString CFtpClientDlg::Description(int id) const {
    if (id == id_connect)
        return ftp_qstring(IsConnected() ? string_disconnect_hint : string_connect_hint);
    for (const HintText &hint : hint_texts)
        if (hint.id == id) return ftp_qstring(hint.string);
    return {};
}

void CFtpClientDlg::ShowHint(int id) {
    // During an operation SetBusy has given the panel to the progress controls, so a hint must not
    // replace its caption. The range turns away ids such as id_close (1) and id_show_log (1134)
    // before the lookup.
    if (busy_ || id < first_hinted_id || id > last_hinted_id) return;
    QString text = Description(id);
    if (text.isEmpty()) return;
    hint_->setText(text);
    panel_->setTitle(ftp_qstring(134));
    panel_->show();
    MatchPanelColour();
    hint_->show();
}

void CFtpClientDlg::HideHint() {
    // The panel also frames the progress controls, so pointer movement must not hide it while an
    // operation runs.
    if (busy_) return;
    panel_->hide();
    hint_->hide();
}

void CFtpClientDlg::mouseMoveEvent(QMouseEvent *event) {
    HideHint();
    CFtpResizableDlg::mouseMoveEvent(event);
}

bool CFtpClientDlg::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    // F2, F9 and the hints work only for widgets inside this window; everything else goes to the
    // base class.
    if (!widget || widget->window() != this) return CFtpResizableDlg::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Stop only raises a flag, which PumpMessages reads and clears after processing events,
        // returning 1 to its caller. Returning true keeps Escape from QDialog, which answers it
        // with reject().
        if (key->key() == Qt::Key_Escape && widget == stop_) {
            stop_asked_ = true;
            return true;
        }
        // Passed to the dialog's handler before the focused control can use the key; returning
        // true prevents a second delivery.
        if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F9) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    // Stop acts on the press, not the release. The second press of a quick pair arrives as a
    // double click, so both types count.
    case QEvent::MouseButtonDblClick:
        if (widget == stop_ && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            stop_asked_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (widget == stop_) return true;
        break;
    case QEvent::MouseMove:
        if (widget == smart_group_) HideHint();
        break;
    case QEvent::ToolTip: {
        // The control is the dialog's child that holds the widget under the pointer.
        QWidget *control = widget;
        // The pointer may be over a widget nested in a control, so this climbs to the dialog's
        // direct child. Starting from the dialog itself, it runs up to null and no hint appears.
        while (control && control->parentWidget() != this)
            control = control->parentWidget();
        if (!control) break;
        int id = GetDlgCtrlID(handle_for_widget(control));
        ShowHint(id);
        auto *help = static_cast<QHelpEvent *>(event);
        if (id == id_browse || id == id_stop)
            QToolTip::showText(help->globalPos(),
                               ftp_qstring(id == id_browse ? string_browse_tip : string_stop_tip),
                               control);
        else
            QToolTip::hideText();
        return true;
    }
    default:
        break;
    }
    return CFtpResizableDlg::eventFilter(watched, event);
}
