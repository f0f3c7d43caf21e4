// The two-pane FTP client window: the top pane lists a local folder until a connection opens
// and the server's folder while one is open, the bottom pane always a local folder. Between
// them a row of commands acts on the active pane; Smart Select marks files by comparing the
// panes; a panel shows hints or, while an operation runs, its progress with a Stop button;
// an optional log window shows the conversation with the server.
#pragma once

#include "ftp_library.h"
#include "pane_owner.h"
#include "resizable_dialog.h"

#include <QString>

#include <cstdint>

class CFtpFileList;
class CFtpHistoryCombo;
class CFtpImageButton;
class CFtpRemoteFileList;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Control ids of the client window's template.
enum ClientControlId : int {
    id_close = 1,
    id_client_help = 9,
    id_about = 218,
    id_top_combo = 1003,
    id_bottom_combo = 1004,
    id_bottom_pane = 1005,
    id_download = 1007,
    id_upload = 1008,
    id_parent = 1009,
    id_new_folder = 1010,
    id_view = 1011,
    id_rename = 1012,
    id_delete = 1013,
    id_refresh = 1014,
    id_connect = 1015,
    id_clear_all = 1016,
    id_top_pane = 1017,
    id_for_transfer = 1018,
    id_top_title = 1019,
    id_bottom_title = 1020,
    id_for_updating = 1030,
    id_for_deletion = 1031,
    id_smart_group = 1032,
    id_select_all = 1033,
    id_browse = 1034,
    id_progress_bar = 1041,
    id_stop = 1043,
    id_panel_group = 1044,
    id_file_text = 1092,
    id_byte_text = 1093,
    id_hint_text = 1094,
    id_size_text = 1101,
    id_show_log = 1134,
    id_log_window = 1137,
    id_bottom_line = 1139,
};

// The log window's height in pixels; the window grows by it while the log shows.
constexpr int log_window_growth = 82;

class CFtpClientDlg : public CFtpResizableDlg, public FtpPaneOwner, public FtpClientDialog {
public:
    explicit CFtpClientDlg(QWidget *owner);
    ~CFtpClientDlg() override;

    // Set by FTP_ApplDlg2 before the run.
    QString m_strInitialLocalFolder;

    // The set-up of the window (once), then the modal run.
    void SetUp();
    int RunModal() override;

    // Panes and commands.
    void SetActivePane(CFtpFileList *pane) override;
    CFtpFileList *ActivePane() const { return active_pane_; }
    CFtpFileList *TargetPane() override { return target_pane_; }
    void DropOnPane(QWidget *window) override;
    void OnCommand(int id);
    void OnSmartSelect(CFtpImageButton *button);
    CFtpImageButton *MarkedSmartSelect() const { return marked_select_; }
    void OnConnect();
    void SetConnectedMode(bool connected, const QString &folder);
    bool IsConnected() const;
    void OnShowLogWindow();
    bool LogShown() const { return log_shown_; }
    void ShowHelp();
    // The close command, the cancel command (Escape) and the window's close box.
    void OnCloseCommand(int id);

    // Operation feedback.
    void SetBusy(bool busy) override;
    int PumpMessages() override;
    int OnTransferProgress(std::uint32_t count, int direction) override;
    void UpdateTitle(int percent);
    void AddLogLine(const char *text, int kind) override;
    void EnableLog(bool enable) override { log_enabled_ = enable; }
    void RefreshTwinPane() override;
    void SetProgressRange(int low, int high, int step) override;
    void SetProgressPosition(int position) override;
    void SetStatusText(const QString &text) override;
    void SetFileLine(const QString &text) override;
    void SetSizeLine(const QString &text) override;
    QWidget *OwnerWindow() override { return this; }
    void Beep() override;
    // The position the progress moves by (the bar itself stops at its ends).
    int ProgressPosition() const { return progress_position_; }
    // The log window's text with its line breaks as "\r\n".
    QString LogText() const;

    CFtpRemoteFileList *top_pane() const { return top_pane_; }
    CFtpFileList *bottom_pane() const { return bottom_pane_; }
    CFtpHistoryCombo *top_combo() const { return top_combo_; }
    CFtpHistoryCombo *bottom_combo() const { return bottom_combo_; }
    CFtpImageButton *button(int id) const;
    QPushButton *stop_button() const { return stop_; }
    QProgressBar *progress_bar() const { return progress_; }
    QCheckBox *log_check() const { return log_check_; }
    QLabel *hint_text() const { return hint_; }
    QGroupBox *panel_group() const { return panel_; }
    const QString &connected_host() const { return connected_host_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void reject() override;
    void done(int result) override;

private:
    void BuildTemplate();
    void LoadButtonBitmaps();
    void RegisterLayout(bool reregister);
    void ConnectCommands();
    void ReadHistory(const char *section, CFtpHistoryCombo *combo);
    void AddHistory(const char *section, const QString &folder);
    void ListChosen(CFtpHistoryCombo *combo, CFtpFileList *pane);
    void OnTitleClick(CFtpFileList *pane);
    void OnBrowse();
    void OnProfileKey();
    void Disconnect();
    void ClosingSteps();
    void SavePlacement();
    void AskModemHangUp();
    void ShowHint(int id);
    void MatchPanelColour();
    void HideHint();
    QRect PaneFrame() const;
    QString Description(int id) const;

    bool log_enabled_ = true;
    QString connected_host_;
    bool log_shown_ = false;
    bool log_before_maximize_ = true;
    CFtpFileList *active_pane_ = nullptr;
    CFtpFileList *target_pane_ = nullptr;
    CFtpImageButton *marked_select_ = nullptr;
    QWidget *owner_;
    CFtpHistoryCombo *top_combo_;
    CFtpHistoryCombo *bottom_combo_;
    CFtpRemoteFileList *top_pane_;
    CFtpFileList *bottom_pane_;
    QGroupBox *smart_group_ = nullptr;
    QGroupBox *panel_ = nullptr;
    QLabel *hint_ = nullptr;
    QPushButton *stop_ = nullptr;
    QLabel *file_text_ = nullptr;
    QLabel *size_text_ = nullptr;
    QLabel *byte_text_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QCheckBox *log_check_ = nullptr;
    QPlainTextEdit *log_ = nullptr;
    QFrame *bottom_line_ = nullptr;
    bool set_up_ = false;
    bool closing_ = false;
    bool busy_ = false;

    // Progress between calls.
    std::uint32_t last_count_ = 0;
    std::int16_t last_percent_ = 0;
    int progress_position_ = 0;
    bool stop_asked_ = false;
    bool pointer_over_stop_ = false;
};
