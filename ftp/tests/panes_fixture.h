// What the pane tests share: a recording owner in place of the client dialog, and recorders
// for the message boxes, the name input dialog and the desktop's "open".
#pragma once

#include "file_list.h"
#include "history_combo.h"
#include "pane_owner.h"
#include "server_process.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class RecordingPaneOwner : public FtpPaneOwner {
public:
    QWidget window;
    CFtpFileList *active = nullptr;
    CFtpFileList *target = nullptr;
    QWidget *dropped_on = nullptr;
    int drops = 0;
    int refreshes = 0;
    int beeps = 0;
    std::vector<bool> busy;
    std::vector<QString> status_lines, file_lines, size_lines;
    int stop_after_pumps = -1; // the pump that answers "stop"; -1 never
    int pumps = 0;

    QWidget *OwnerWindow() override { return &window; }
    void SetActivePane(CFtpFileList *pane) override { active = pane; }
    CFtpFileList *TargetPane() override { return target; }
    void DropOnPane(QWidget *on) override {
        dropped_on = on;
        ++drops;
    }
    void RefreshTwinPane() override { ++refreshes; }
    void SetBusy(bool on) override { busy.push_back(on); }
    int PumpMessages() override { return ++pumps == stop_after_pumps; }
    int OnTransferProgress(std::uint32_t, int) override { return 0; }
    void SetProgressRange(int, int, int) override {}
    void SetProgressPosition(int) override {}
    void SetStatusText(const QString &text) override { status_lines.push_back(text); }
    void SetFileLine(const QString &text) override { file_lines.push_back(text); }
    void SetSizeLine(const QString &text) override { size_lines.push_back(text); }
    void Beep() override { ++beeps; }
};

// A message box as shown, and the answer every box gets.
struct ShownBox {
    std::string text;
    std::uint32_t type;
};
extern std::vector<ShownBox> shown_boxes;
extern int box_answer;

// Answers of the name input dialog, in order; an empty queue answers Cancel.
struct NameAnswer {
    bool ok;
    QString text;
};
extern std::deque<NameAnswer> name_answers;
extern std::vector<QString> name_prompts; // the title of each run

struct OpenedUrl {
    QUrl url;
    bool as_text;
};
extern std::vector<OpenedUrl> opened_urls;
extern bool open_succeeds;

// Installs the recorders for the test's length.
class PaneTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets up the pane with the owner and combo box and lists the folder.
    void list(CFtpFileList &pane, const QString &folder);
    std::vector<QString> names(const CFtpFileList &pane) const;
    int row_of(const CFtpFileList &pane, const QString &name) const;
    // The text of the string with its arguments, as a box shows it.
    static std::string box_text(int id, const QString &first = {}, const QString &second = {});
    bool box_shown(const std::string &text) const;

    RecordingPaneOwner owner;
    CFtpHistoryCombo combo{&owner.window};
    TempFolder folder;
    QString home = QString::fromStdString(folder.path().string());
};
