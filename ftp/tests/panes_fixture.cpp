/*
 * Stands in for the desktop while pane tests run: message boxes, the name input dialog and the
 * opening of files all end in recorders that answer at once. SetUp clears the records and installs
 * the recorders, a test sets the answers it wants and reads back what was shown, and TearDown puts
 * the former hooks back. The hooks are plain functions without access to the fixture, so records
 * and answers are globals.
 */
#include "panes_fixture.h"

#include "ftp_library.h"
#include "ftp_strings.h"
#include "pane_hooks.h"

#include "platform/gui/message_box.h"

std::vector<ShownBox> shown_boxes;
int box_answer = 1;
std::deque<NameAnswer> name_answers;
std::vector<QString> name_prompts;
std::vector<OpenedUrl> opened_urls;
bool open_succeeds = true;

namespace {

int record_pane_box(WindowHandle, const char *text, const char *, std::uint32_t type) {
    shown_boxes.push_back({text, type});
    return box_answer;
}

bool answer_name(QWidget *, const QString &title, const QString &, QString &text) {
    name_prompts.push_back(title);
    // An empty queue cancels and leaves text as the caller set it; otherwise each run takes one
    // answer from the front.
    if (name_answers.empty()) return false;
    NameAnswer answer = name_answers.front();
    name_answers.pop_front();
    text = answer.text;
    return answer.ok;
}

bool record_open(const QUrl &url, bool as_text) {
    opened_urls.push_back({url, as_text});
    return open_succeeds;
}

MessageBoxHook previous_box_hook;
NameInputHook previous_name_hook;
ShellOpenHook previous_open_hook;
int saved_platform_code;

} // namespace

void PaneTest::SetUp() {
    shown_boxes.clear();
    box_answer = 1;
    name_answers.clear();
    name_prompts.clear();
    opened_urls.clear();
    open_succeeds = true;
    // Saved here and restored in TearDown, because the library object is shared by the tests of
    // the process.
    saved_platform_code = ftp_library().PlatformCode;
    previous_box_hook = set_message_box_hook(record_pane_box);
    previous_name_hook = set_name_input_hook(answer_name);
    previous_open_hook = set_shell_open_hook(record_open);
}

void PaneTest::TearDown() {
    set_message_box_hook(previous_box_hook);
    set_name_input_hook(previous_name_hook);
    set_shell_open_hook(previous_open_hook);
    ftp_library().PlatformCode = saved_platform_code;
}

void PaneTest::list(CFtpFileList &pane, const QString &where) {
    // Owner, combo box and folder have to be in place before InitList, which fills the rows from
    // them.
    pane.m_pOwner = &owner;
    pane.m_pHistoryCombo = &combo;
    pane.m_strFolder = where;
    pane.InitList();
}

std::vector<QString> PaneTest::names(const CFtpFileList &pane) const {
    std::vector<QString> shown;
    for (int row = 0; row < pane.RowCount(); ++row)
        shown.push_back(pane.ItemAt(row)->name);
    return shown;
}

// Returns -1 for a name not listed; check it before handing the result to ItemAt.
int PaneTest::row_of(const CFtpFileList &pane, const QString &name) const {
    for (int row = 0; row < pane.RowCount(); ++row)
        if (pane.ItemAt(row)->name == name) return row;
    return -1;
}

std::string PaneTest::box_text(int id, const QString &first, const QString &second) {
    return ftp_format(id, first, second).toStdString();
}

// The whole text must match, so build it with box_text.
bool PaneTest::box_shown(const std::string &text) const {
    for (const ShownBox &box : shown_boxes)
        if (box.text == text) return true;
    return false;
}
