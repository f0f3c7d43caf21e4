// What the client window shows while an operation runs: the busy state, the message pump that
// notices Stop, the progress of the current file, the caption and the log window.
#include "client_dialog.h"

#include "dialog_layout.h"
#include "file_list.h"
#include "ftp_strings.h"
#include "history_combo.h"
#include "image_button.h"
#include "remote_file_list.h"

#include "platform/gui/ansi_text.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace {

enum FeedbackStringId : int {
    string_progress = 133,
    string_hint_caption = 134,
    string_bytes_sent = 160,
    string_bytes_received = 161,
};

// The bar moves in units of 256 bytes.
constexpr int progress_unit_shift = 8;

// Controls an operation could be started from, disabled while one runs.
constexpr int controls_off_while_busy[] = {
    id_close,      id_clear_all, id_for_transfer, id_for_updating, id_for_deletion,
    id_select_all, id_view,      id_parent,       id_upload,       id_rename,
    id_top_combo,  id_refresh,   id_new_folder,   id_bottom_combo, id_download,
    id_delete,     id_connect,   id_top_pane,     id_bottom_pane,  id_browse};
// Given back when the operation ends; the command buttons follow the active pane then.
constexpr int controls_on_when_idle[] = {id_close,    id_top_combo,   id_bottom_combo, id_connect,
                                         id_top_pane, id_bottom_pane, id_browse};

QString grouped_decimal(std::uint32_t count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

} // namespace

void CFtpClientDlg::SetBusy(bool busy) {
    busy_ = busy;
    QWidget *progress_controls[] = {stop_, file_text_, byte_text_, size_text_, progress_};
    if (busy) {
        panel_->show();
        MatchPanelColour();
        hint_->hide();
        for (QWidget *control : progress_controls)
            control->show();
        stop_->setFocus(Qt::OtherFocusReason);
        for (int id : controls_off_while_busy)
            control_of<QWidget>(this, id)->setEnabled(false);
        panel_->setTitle(ftp_qstring(string_progress));
        stop_asked_ = false;
        return;
    }
    panel_->hide();
    for (QWidget *control : progress_controls)
        control->hide();
    for (int id : controls_on_when_idle)
        control_of<QWidget>(this, id)->setEnabled(true);
    SetActivePane(active_pane_);
    panel_->setTitle(ftp_qstring(string_hint_caption));
    unsetCursor();
    stop_->unsetCursor();
}

void CFtpClientDlg::MatchPanelColour() {
    // The inside of the group box as the style draws it, below its caption.
    QImage panel = panel_->grab().toImage();
    if (panel.isNull()) return;
    QColor inside = panel.pixelColor(panel.width() / 2, panel.height() - panel.height() / 4);
    for (QLabel *label : {file_text_, size_text_, byte_text_, hint_}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, inside);
        label->setPalette(colours);
    }
}

int CFtpClientDlg::PumpMessages() {
    // The pointer is an hourglass over the window and an arrow over Stop.
    if (cursor().shape() != Qt::WaitCursor) {
        setCursor(Qt::WaitCursor);
        stop_->setCursor(Qt::ArrowCursor);
    }
    QCoreApplication::processEvents();
    bool asked = stop_asked_;
    stop_asked_ = false;
    return asked ? 1 : 0;
}

int CFtpClientDlg::OnTransferProgress(std::uint32_t count, int direction) {
    if (count <= last_count_) {
        last_count_ = 0;
        last_percent_ = 0;
    }
    SetProgressPosition(progress_position_ +
                        static_cast<int>((count - last_count_) >> progress_unit_shift));
    last_count_ = count;
    QString bytes;
    if (direction == 1 || direction == 2)
        bytes = grouped_decimal(count) + u' ' +
                ftp_qstring(direction == 1 ? string_bytes_sent : string_bytes_received);
    byte_text_->setText(bytes);
    // The pump right after paints it, before the next chunk arrives.
    byte_text_->update();
    int span = progress_->maximum() - progress_->minimum();
    int percent =
        span == 0 ? 0 : static_cast<int>(static_cast<long long>(progress_position_) * 100 / span);
    if (percent != last_percent_) UpdateTitle(percent);
    last_percent_ = static_cast<std::int16_t>(percent);
    return PumpMessages();
}

void CFtpClientDlg::SetProgressRange(int low, int high, int) {
    progress_->setRange(low, high);
}

void CFtpClientDlg::SetProgressPosition(int position) {
    progress_position_ = position;
    progress_->setValue(std::clamp(position, progress_->minimum(), progress_->maximum()));
}

void CFtpClientDlg::SetStatusText(const QString &text) {
    byte_text_->setText(text);
}

void CFtpClientDlg::SetFileLine(const QString &text) {
    file_text_->setText(text);
}

void CFtpClientDlg::SetSizeLine(const QString &text) {
    size_text_->setText(text);
}

void CFtpClientDlg::UpdateTitle(int percent) {
    QString title = ftp_qstring(string_library_title);
    if (!connected_host_.isEmpty()) title += QStringLiteral(" - ") + connected_host_;
    auto shown = static_cast<std::int16_t>(percent);
    if (shown > 0) title += QStringLiteral("  (%1%)").arg(std::min<int>(shown, 100));
    setWindowTitle(title);
}

void CFtpClientDlg::AddLogLine(const char *text, int kind) {
    if (!log_enabled_ || !log_) return;
    char mark = kind == 1 ? '>' : kind == 2 ? '<' : '~';
    QTextCursor end = log_->textCursor();
    end.movePosition(QTextCursor::End);
    log_->setTextCursor(end);
    // A block per line: the line break the log writes before each line starts a new block.
    log_->insertPlainText(
        QStringLiteral("\n%1 %2").arg(QChar::fromLatin1(mark), ansi_to_qstring(text ? text : "")));
    log_->ensureCursorVisible();
}

QString CFtpClientDlg::LogText() const {
    return log_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void CFtpClientDlg::RefreshTwinPane() {
    if (!active_pane_ ||
        top_pane_->m_strFolder.compare(bottom_pane_->m_strFolder, Qt::CaseInsensitive) != 0)
        return;
    CFtpFileList *other =
        active_pane_ == bottom_pane_ ? static_cast<CFtpFileList *>(top_pane_) : bottom_pane_;
    other->ChangeFolder(other->m_strFolder);
}
