/*
 * Lets the user pick, edit, name or delete a connection profile on up to four tabbed pages. The
 * caller sets the public fields first; run() then builds the controls once and enters the modal
 * loop. LoadProfile fills working, the record being edited, and has the visible page show it
 * through OnSetActive. Leaving a page or accepting goes through OnKillActive, which can refuse.
 * Leaving the name box loads another profile, and acceptance hands working back to the caller
 * without storing it in the file.
 */
#include "profile_dialog.h"

#include "dialog_layout.h"
#include "error_report.h"
#include "ftp_dialog_ids.h"
#include "ftp_library.h"
#include "ftp_strings.h"
#include "image_button.h"
#include "profile_dialog_run.h"
#include "profile_pages.h"
#include "proxy_entry.h"

#include "platform/base/program_folder.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include <sys/stat.h>

#include <cstdlib>

namespace {

constexpr int sheet_inset = 7;
constexpr int delete_normal_bitmap = 133;
constexpr int delete_disabled_bitmap = 132;

// Follows symbolic links, so a link to a folder counts as one; an empty path never does.
bool is_folder(const std::string &path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Matches the exact spelling and case, anywhere in the text.
bool has_placeholder(const std::string &text) {
    return text.find("{User}") != std::string::npos;
}

} // namespace

// Builds no layout yet: the title, the profile name and the choice of pages are set between
// construction and run(), and SetUp reads them.
CFtpProfileDlg::CFtpProfileDlg(QWidget *owner, CFtpProfileFile *file)
    : QDialog(owner), file_(file), combo_(new QComboBox), delete_button_(new CFtpImageButton),
      sheet_(new QTabWidget) {
    new_defaults = FtpProfile{};
    new_defaults.user = ftp_string(string_anonymous);
    new_defaults.port = "21";
    new_defaults.timeout = "60";
    new_defaults.fw_type = "none";
    new_defaults.fw_port = "21";
}

// Gives nullptr for an index out of range and also for a page left out of this dialog.
CFtpProfilePage *CFtpProfileDlg::page(int index) const {
    return index >= 0 && index < 4 ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

// The cast holds because SetUp adds nothing but profile pages to the sheet.
CFtpProfilePage *CFtpProfileDlg::active_page() const {
    return static_cast<CFtpProfilePage *>(sheet_->currentWidget());
}

void CFtpProfileDlg::SetUp() {
    // A second run() reuses the controls and does not load the profile again.
    if (set_up_) return;
    set_up_ = true;
    DialogLayout layout(this, 227, 178);
    layout.place(new QLabel("Pro&file:"), 0, 8, 12, 25, 10)->setBuddy(combo_);
    layout.place(combo_, id_profile_combo, 33, 10, 167, 12);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    layout.place(delete_button_, id_delete_profile, 204, 8, 18, 17);
    delete_button_->SetBitmaps(delete_normal_bitmap, delete_disabled_bitmap,
                               CFtpImageButton::image_centred);
    delete_button_->setToolTip(ftp_qstring(string_delete_profile_tip));
    auto *place = layout.place(new QFrame, id_sheet_place, 6, 33, 214, 106);
    place->setFrameShape(QFrame::Box);
    auto *line = layout.place(new QFrame, id_chooser_line, 2, 150, 227, 1);
    line->setFrameShape(QFrame::HLine);
    auto *ok = layout.place(new QPushButton("OK"), id_ok, 60, 158, 50, 14);
    auto *cancel = layout.place(new QPushButton("Cancel"), id_cancel, 115, 158, 50, 14);
    auto *help = layout.place(new QPushButton("&Help"), id_help, 170, 158, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CFtpProfileDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CFtpProfileDlg::ShowHelp);
    connect(delete_button_, &QPushButton::clicked, this, &CFtpProfileDlg::delete_profile);

    pages_ = {new CFtpHostTab1(this), new CFtpHostTab2(this),
              www_page_shown ? new CFtpHostTab3(this) : nullptr,
              firewall_page_shown ? new CFtpHostTab4(this) : nullptr};
    const char *names[4] = {"Remote Access", "General", "WWW Site", "Firewall"};
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) sheet_->addTab(pages_[i], names[i]);
    sheet_->setParent(this);
    QRect frame = place->geometry();
    place->hide();
    // The sheet is 7 pixels larger on each side: a frame at x 10 and 300 wide gives a sheet at x
    // 3, 314 wide.
    sheet_->setGeometry(frame.x() - sheet_inset, frame.y() - sheet_inset,
                        frame.width() + 2 * sheet_inset, frame.height() + 2 * sheet_inset);
    // The enlarged sheet may reach under its neighbours, so it goes to the bottom of the stacking
    // order.
    sheet_->lower();
    for (CFtpProfilePage *p : pages_)
        if (p) p->OnInitDialog();
    shown_page_ = active_page();
    // Connected only now because adding the first tab already emits currentChanged; earlier,
    // on_page_changed would run on pages that OnInitDialog has not prepared.
    connect(sheet_, &QTabWidget::currentChanged, this, &CFtpProfileDlg::on_page_changed);

    setWindowTitle(title);
    fill_profile_combo();
    // Both the box and its inner line edit are watched, as either can receive the focus-out that
    // eventFilter acts on.
    combo_->installEventFilter(this);
    combo_->lineEdit()->installEventFilter(this);
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        combo_->setEditText(combo_->itemText(index));
        // Moving the focus to the dialog makes the name box lose it, and eventFilter then loads
        // the chosen profile.
        setFocus(Qt::OtherFocusReason);
    });

    // A name given by the caller wins over the profile used last.
    if (working.name.empty() && file_) working.name = file_->GetLastProfileName();
    LoadProfile(working.name, true);
    combo_->setEditText(working.name.empty() ? ftp_qstring(string_none)
                                             : ansi_to_qstring(working.name));
    if (has_placeholder_) ShowPage(page_remote_access);
    // Only remembered here; showEvent applies it once the dialog is on screen. A profile with a
    // placeholder starts in the user field, others in the name box.
    initial_focus_ = has_placeholder_ ? user_field() : static_cast<QWidget *>(combo_);
}

void CFtpProfileDlg::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (initial_focus_) initial_focus_->setFocus(Qt::OtherFocusReason);
    // Cleared so that a later showing leaves the focus where it is.
    initial_focus_ = nullptr;
}

int CFtpProfileDlg::run() {
    SetUp();
    return exec();
}

void CFtpProfileDlg::fill_profile_combo() {
    if (!file_) return;
    // The limit itself is a valid slot. Slots without a name are skipped, so gaps in the file do
    // no harm.
    for (int slot = 0; slot <= file_->profile_limit(); ++slot) {
        std::string name;
        if (file_->GetProfileValue(slot, "Name", name)) combo_->addItem(ansi_to_qstring(name));
    }
    combo_->model()->sort(0);
}

// Replaces working with the named profile. An unknown or empty name gives a new one: general
// settings come from the last profile, access data from new_defaults. If the last profile has port
// 2121 and its own host, the new one keeps 2121 but takes the host from new_defaults.
void CFtpProfileDlg::LoadProfile(const std::string &name, bool refresh) {
    std::string trimmed_name = qstring_to_ansi(ansi_to_qstring(name).trimmed());
    FtpProfile loaded = CFtpProfileFile::defaults();
    bool found = file_ && file_->ReadFtpProfile(trimmed_name, loaded);
    if (!found) {
        std::string last = file_ ? file_->GetLastProfileName() : std::string();
        if (!last.empty()) {
            file_->ReadFtpProfile(last, loaded);
        } else {
            // An unset variable gives a null pointer, so it is passed on as empty text.
            const char *proxies = std::getenv("ftp_proxy");
            std::string host, port;
            if (ParseProxyEntry("ftp", proxies ? proxies : "", host, port)) {
                loaded.fw_host = host;
                loaded.fw_port = "21";
                loaded.fw_type = "none";
            }
        }
        // Fills only gaps, so settings already read stay in force.
        auto fill = [](std::string &field, const std::string &fallback) {
            if (field.empty()) field = fallback;
        };
        fill(loaded.timeout, new_defaults.timeout);
        fill(loaded.port, new_defaults.port);
        fill(loaded.fw_host, new_defaults.fw_host);
        fill(loaded.fw_port, new_defaults.fw_port);
        fill(loaded.fw_user, new_defaults.fw_user);
        fill(loaded.fw_password, new_defaults.fw_password);
        // The passive flag is reset only together with a missing type; with a type present, the
        // flag that was read stays.
        if (loaded.fw_type.empty()) {
            loaded.fw_type = new_defaults.fw_type;
            loaded.fw_passive = "0";
        }
        // Assigned even over values just read: host, account and folders of the last profile must
        // not leak into a new one.
        loaded.host = new_defaults.host;
        loaded.user = new_defaults.user;
        loaded.password = new_defaults.password;
        loaded.www_address = new_defaults.www_address;
        loaded.www_page = new_defaults.www_page;
        loaded.remote = new_defaults.remote;
        loaded.local = new_defaults.local;
    }
    // Set after the reads, so the record bears the requested name even when the last profile
    // supplied its settings.
    loaded.name = trimmed_name;
    std::string html = program_folder() + "/HTML";
    // The HTML folder serves only when no local folder is set. The caller's initial_local_folder
    // comes after it and replaces even a stored folder, provided that it exists.
    if (loaded.local.empty() && exists(html)) loaded.local = html;
    if (is_folder(initial_local_folder)) loaded.local = initial_local_folder;
    working = loaded;
    // Stays as loaded when working is changed later, for example by the access data restored in
    // eventFilter.
    templates = loaded;
    has_placeholder_ = has_placeholder(loaded.host) || has_placeholder(loaded.user) ||
                       has_placeholder(loaded.password) || has_placeholder(loaded.remote) ||
                       has_placeholder(loaded.www_address) || has_placeholder(loaded.www_page);
    // Without refresh, or before SetUp has begun, only the data changes and no control is touched.
    if (!refresh || !set_up_) return;
    combo_->setEditText(working.name.empty() ? ftp_qstring(string_none)
                                             : ansi_to_qstring(working.name));
    delete_button_->setEnabled(!working.name.empty());
    // OnKillActive is not called first: working has just been replaced, and the page is to show
    // the new values.
    if (CFtpProfilePage *shown = active_page()) shown->OnSetActive();
    if (!found) ShowPage(page_remote_access);
}

// Takes a page number that counts all four pages and turns it into a tab index. With the WWW page
// left out, Firewall, page 3, becomes tab 2. A request for a Firewall page that is not shown, or
// for the tab already in front, does nothing.
void CFtpProfileDlg::ShowPage(int logical_page) {
    int index = logical_page;
    if (index >= page_www && !www_page_shown) --index;
    if (logical_page >= page_firewall && !firewall_page_shown) return;
    if (index < 0 || index >= sheet_->count() || sheet_->currentIndex() == index) return;
    // False just while the switch runs; setCurrentIndex calls on_page_changed before it returns,
    // so the pages' handlers see it lowered.
    page_switch_idle_ = false;
    sheet_->setCurrentIndex(index);
    page_switch_idle_ = true;
}

// A page that refuses to be left stays active: the sheet is turned back to it.
void CFtpProfileDlg::on_page_changed(int index) {
    // Turning the sheet back emits the signal again; without this test the refusing page would be
    // asked a second time.
    if (switching_back_) return;
    CFtpProfilePage *next = static_cast<CFtpProfilePage *>(sheet_->widget(index));
    // By now the sheet already shows the new tab, so the page being left is known only from
    // shown_page_.
    if (shown_page_ && shown_page_ != next && !shown_page_->OnKillActive()) {
        switching_back_ = true;
        sheet_->setCurrentWidget(shown_page_);
        switching_back_ = false;
        return;
    }
    shown_page_ = next;
    if (next) next->OnSetActive();
}

// Needs SetUp to have created the pages; the Remote Access page is always among them.
QWidget *CFtpProfileDlg::user_field() const {
    return static_cast<CFtpHostTab1 *>(pages_[page_remote_access])->user_box();
}

void CFtpProfileDlg::focus_user_field() {
    user_field()->setFocus(Qt::OtherFocusReason);
}

// The entry that stands for no profile is turned into an empty name, so comparisons and deletion
// need no special case for it.
std::string CFtpProfileDlg::combo_name() const {
    std::string name = qstring_to_ansi(combo_->currentText().trimmed());
    return name == ftp_string(string_none) ? std::string() : name;
}

bool CFtpProfileDlg::eventFilter(QObject *watched, QEvent *event) {
    // Leaving the name box loads the named profile; the one already loaded is kept as edited,
    // since focus also passes through the box while pages change.
    if (event->type() == QEvent::FocusOut && !combo_->hasFocus()) {
        std::string text = qstring_to_ansi(combo_->currentText());
        // An emptied box loads nothing, and neither does a name that differs from the loaded one
        // only by spaces around it.
        if (!text.empty() && combo_name() != working.name) {
            // Naming the new profile keeps the host, user and password typed before it had a
            // name; a stored profile's name loads that profile.
            FtpProfile typed, stored;
            const bool naming_new =
                working.name.empty() && file_ && !file_->ReadFtpProfile(combo_name(), stored);
            // Must run before LoadProfile, which replaces working and refreshes the page the text
            // was typed on. The stored record read above only tells whether the name exists.
            if (naming_new)
                static_cast<CFtpHostTab1 *>(pages_[page_remote_access])->CopyTypedAccess(typed);
            LoadProfile(text, true);
            if (naming_new) {
                working.host = typed.host;
                working.user = typed.user;
                working.password = typed.password;
                // LoadProfile has already shown the page with the default access data, so it is
                // refreshed again with the restored values.
                if (CFtpProfilePage *shown = active_page()) shown->OnSetActive();
            }
            if (has_placeholder_) {
                ShowPage(page_remote_access);
                focus_user_field();
            }
        }
    }
    // The event is only observed; the box still gets its focus-out.
    return QDialog::eventFilter(watched, event);
}

// Answering No leaves everything as it is. Otherwise the dialog ends on a new, unnamed profile,
// even when the deletion failed with a beep or there was no name to delete.
void CFtpProfileDlg::delete_profile() {
    std::string name = combo_name();
    if (!name.empty()) {
        if (FtpQuestionBox(handle_for_widget(this), string_delete_profile, {}, {}, MB_YESNO) !=
            IDYES)
            return;
        if (file_ && file_->DeleteFtpProfile(name)) {
            // Flushed at once, so cancelling the dialog later does not bring the profile back.
            file_->FlushProfileFile();
            int index = combo_->findText(ansi_to_qstring(name), Qt::MatchExactly);
            if (index >= 0) combo_->removeItem(index);
        } else {
            QApplication::beep();
        }
    }
    LoadProfile("", true);
    if (has_placeholder_) {
        ShowPage(page_remote_access);
        focus_user_field();
    }
}

void CFtpProfileDlg::accept() {
    // The visible page is asked first, as it may refuse; the host is checked in working only after
    // that.
    if (CFtpProfilePage *shown = active_page(); shown && !shown->OnKillActive()) return;
    if (working.host.empty()) {
        FtpErrorBox(handle_for_widget(this), string_no_host);
        ShowPage(page_remote_access);
        // The dialog stays open on the Remote Access page so that a host can be entered.
        return;
    }
    working.name = combo_name();
    QDialog::accept();
}

void CFtpProfileDlg::ShowHelp() {
    const std::string &help = ftp_library().HelpFilePath;
    // Without a help file path the button does nothing.
    if (!help.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(ansi_to_qstring(help)));
}

// The given name selects the profile to load, while the other given values become new_defaults,
// which serve mainly when that name is not stored. They replace the constructor's presets such as
// user and port, but not fw_passive. They must be set before run(), because SetUp loads the
// profile.
bool run_profile_dialog(std::uint32_t parent, const ProfileDialogSetup &setup, FtpProfile &chosen) {
    CFtpProfileDlg dialog(parent_widget(parent), ftp_library().ProfileFile);
    dialog.title = ftp_qstring(string_connection_profile);
    dialog.working.name = setup.given.name;
    FtpProfile &defaults = dialog.new_defaults;
    const FtpProfile &given = setup.given;
    defaults.host = given.host;
    defaults.user = given.user;
    defaults.password = given.password;
    defaults.remote = given.remote;
    defaults.local = given.local;
    defaults.port = given.port;
    defaults.timeout = given.timeout;
    defaults.www_address = given.www_address;
    defaults.www_page = given.www_page;
    defaults.fw_type = given.fw_type;
    defaults.fw_host = given.fw_host;
    defaults.fw_port = given.fw_port;
    defaults.fw_user = given.fw_user;
    defaults.fw_password = given.fw_password;
    dialog.www_page_shown = true;
    dialog.firewall_page_shown = setup.show_firewall;
    // On cancel, chosen is left untouched.
    if (dialog.run() != QDialog::Accepted) return false;
    chosen = dialog.working;
    return true;
}
