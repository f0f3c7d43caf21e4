#include "profile_pages.h"

#include "dialog_layout.h"
#include "error_report.h"
#include "ftp_dialog_ids.h"
#include "ftp_strings.h"
#include "profile_dialog.h"
#include "proxy_entry.h"

#include "platform/base/ascii_case.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cctype>
#include <cstdlib>

namespace {

constexpr long lowest_timeout = 5;
constexpr long highest_timeout = 900;
constexpr long highest_port = 32000;
constexpr const char *default_port_word = "Default";

std::string ansi(const QString &text) {
    return qstring_to_ansi(text);
}

std::string trimmed(const QString &text) {
    return qstring_to_ansi(text.trimmed());
}

QString shown(const std::string &text) {
    return ansi_to_qstring(text);
}

void add_unless_listed(QComboBox *box, const std::string &text) {
    QString item = shown(text);
    if (!text.empty() && box->findText(item, Qt::MatchExactly) < 0) box->addItem(item);
}

QString port_shown(const std::string &port) {
    return port == "21" ? QString(default_port_word) : shown(port);
}

bool all_digits(const std::string &text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void focus(QWidget *widget) {
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool accepted_port(const std::string &text, std::string &port) {
    std::string value = text;
    if (value.size() == 7 && same_name_ignoring_case(value, default_port_word)) value = "21";
    if (value == "0") {
        port = "0";
        return true;
    }
    if (!all_digits(value) || value.size() > 5) return false;
    long number = std::strtol(value.c_str(), nullptr, 10);
    if (number < 1 || number > highest_port) return false;
    port = std::to_string(number);
    return true;
}

void CFtpProfilePage::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        dialog_->ShowHelp();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::uint32_t CFtpProfilePage::box_owner() const {
    return handle_for_widget(dialog_);
}

CFtpHostTab1::CFtpHostTab1(CFtpProfileDlg *dialog)
    : CFtpProfilePage(dialog), host_caption_(new QLabel), user_caption_(new QLabel),
      password_caption_(new QLabel), host_(new QComboBox), user_(new QComboBox),
      password_(new QLineEdit) {
    DialogLayout layout(this, 0, 0);
    layout.place(host_caption_, id_host_caption, 7, 7, 195, 8);
    layout.place(host_, id_host_combo, 7, 17, 195, 12);
    layout.place(user_caption_, id_user_caption, 7, 33, 195, 8);
    layout.place(user_, id_user_combo, 7, 43, 195, 12);
    layout.place(password_caption_, id_password_caption, 7, 59, 195, 8);
    layout.place(password_, id_page_password, 7, 69, 195, 12);
    host_->setEditable(true);
    user_->setEditable(true);
    password_->setEchoMode(QLineEdit::Password);
    host_caption_->setBuddy(host_);
    user_caption_->setBuddy(user_);
    password_caption_->setBuddy(password_);
    connect(user_, &QComboBox::editTextChanged, this, [this] { on_user_edited(); });
    user_->installEventFilter(this);
    user_->lineEdit()->installEventFilter(this);
}

bool CFtpHostTab1::fill_lists(const std::string &name) {
    host_->clear();
    user_->clear();
    password_->clear();
    CFtpProfileFile *file = dialog_->profile_file();
    if (!name.empty() && file) {
        for (int slot = 0; slot <= file->profile_limit(); ++slot) {
            std::string stored;
            if (!file->GetProfileValue(slot, "Name", stored) || stored != name) continue;
            std::string value;
            if (file->GetProfileValue(slot, "User", value)) add_unless_listed(user_, value);
            if (file->GetProfileValue(slot, "Host", value)) add_unless_listed(host_, value);
            for (int n = 1;
                 file->GetProfileValue(slot, ("Host" + std::to_string(n)).c_str(), value); ++n)
                add_unless_listed(host_, value);
            return true;
        }
    }
    user_->addItem(ftp_qstring(string_anonymous));
    return false;
}

void CFtpHostTab1::use_default_labels() {
    dialog_->working.host_label = ftp_string(string_default_host_label);
    dialog_->working.user_label = ftp_string(string_default_user_label);
    dialog_->working.password_label = ftp_string(string_default_password_label);
}

void CFtpHostTab1::show_labels() {
    host_caption_->setText(shown(dialog_->working.host_label));
    user_caption_->setText(shown(dialog_->working.user_label));
    password_caption_->setText(shown(dialog_->working.password_label));
}

void CFtpHostTab1::OnInitDialog() {
    CFtpProfileFile *file = dialog_->profile_file();
    if (!fill_lists(file ? file->GetLastProfileName() : std::string())) {
        use_default_labels();
        show_labels();
    }
}

void CFtpHostTab1::OnSetActive() {
    if (!fill_lists(trimmed(dialog_->profile_combo()->currentText()))) use_default_labels();
    const FtpProfile &working = dialog_->working;
    host_->setEditText(shown(working.host));
    user_->blockSignals(true);
    user_->setEditText(dialog_->HasUserPlaceholder() ? QString() : shown(working.user));
    user_->blockSignals(false);
    password_->setText(shown(working.password));
    show_labels();
}

bool CFtpHostTab1::OnKillActive() {
    if (!dialog_->IsUserPageSwitch()) return true;
    std::string host = trimmed(host_->currentText());
    std::string user = trimmed(user_->currentText());
    dialog_->working.password = ansi(password_->text());
    std::string name = trimmed(dialog_->profile_combo()->currentText());
    if (name.empty() || name == ftp_string(string_none)) {
        FtpErrorBox(box_owner(), string_no_profile_name);
        focus(dialog_->profile_combo());
        return false;
    }
    if (host.empty()) {
        FtpErrorBox(box_owner(), string_no_host);
        focus(host_);
        return false;
    }
    if (user.empty() && FtpQuestionBox(box_owner(), string_no_user, {}, {}, MB_OKCANCEL) != IDOK) {
        focus(user_);
        return false;
    }
    dialog_->working.host = host;
    dialog_->working.user = user;
    return true;
}

void CFtpHostTab1::CopyTypedAccess(FtpProfile &into) const {
    into.host = trimmed(host_->currentText());
    into.user = trimmed(user_->currentText());
    into.password = ansi(password_->text());
}

void CFtpHostTab1::on_user_edited() {
    if (!dialog_->HasUserPlaceholder()) return;
    std::string user = trimmed(user_->currentText());
    if (user.find("{User}") != std::string::npos) return;
    const FtpProfile &templates = dialog_->templates;
    FtpProfile &working = dialog_->working;
    host_->setEditText(shown(ExpandUserPlaceholder(templates.host, user)));
    password_->setText(shown(ExpandUserPlaceholder(templates.password, user)));
    working.remote = ExpandUserPlaceholder(templates.remote, user);
    working.www_address = ExpandUserPlaceholder(templates.www_address, user);
    working.www_page = ExpandUserPlaceholder(templates.www_page, user);
}

bool CFtpHostTab1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut) on_user_left();
    return CFtpProfilePage::eventFilter(watched, event);
}

void CFtpHostTab1::on_user_left() {
    if (!dialog_->HasUserPlaceholder()) return;
    std::string user = trimmed(user_->currentText());
    user_->blockSignals(true);
    user_->setEditText(shown(ExpandUserPlaceholder(dialog_->templates.user, user)));
    user_->blockSignals(false);
    dialog_->ClearUserPlaceholder();
}

CFtpHostTab2::CFtpHostTab2(CFtpProfileDlg *dialog)
    : CFtpProfilePage(dialog), remote_(new QLineEdit), local_(new QLineEdit),
      timeout_(new QLineEdit), port_(new QComboBox) {
    DialogLayout layout(this, 0, 0);
    auto *remote_caption = layout.place(new QLabel("Initial &remote folder:"), 0, 7, 7, 195, 8);
    layout.place(remote_, id_remote_folder, 7, 17, 195, 12);
    auto *local_caption = layout.place(new QLabel("Initial &local folder:"), 0, 7, 33, 195, 8);
    layout.place(local_, id_local_folder, 7, 43, 195, 12);
    auto *timeout_caption = layout.place(new QLabel("&Timeout (sec):"), 0, 7, 63, 58, 8);
    layout.place(timeout_, id_timeout, 67, 61, 40, 12);
    auto *port_caption = layout.place(new QLabel("&IP Port:"), 0, 117, 63, 32, 8);
    layout.place(port_, id_port_combo, 150, 61, 52, 12);
    remote_caption->setBuddy(remote_);
    local_caption->setBuddy(local_);
    timeout_caption->setBuddy(timeout_);
    port_caption->setBuddy(port_);
    timeout_->setValidator(nullptr);
    timeout_->setInputMask(QString());
    port_->setEditable(true);
    port_->addItems({default_port_word, "21", "8080", "10000"});
    // Digits only, as the template's number style asks.
    connect(timeout_, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit()) digits += c;
        if (digits != text) timeout_->setText(digits);
    });
}

void CFtpHostTab2::OnSetActive() {
    const FtpProfile &working = dialog_->working;
    local_->setText(shown(working.local));
    remote_->setText(shown(working.remote));
    timeout_->setText(shown(working.timeout));
    port_->setEditText(port_shown(working.port));
}

bool CFtpHostTab2::OnKillActive() {
    if (!dialog_->IsUserPageSwitch()) return true;
    long timeout = std::strtol(ansi(timeout_->text()).c_str(), nullptr, 10) & 0xFFFF;
    if (timeout < lowest_timeout || timeout > highest_timeout) {
        FtpErrorBox(box_owner(), string_bad_timeout);
        focus(timeout_);
        return false;
    }
    dialog_->working.timeout = std::to_string(timeout);
    std::string port;
    if (!accepted_port(trimmed(port_->currentText()), port)) {
        FtpErrorBox(box_owner(), string_bad_port);
        focus(port_);
        return false;
    }
    dialog_->working.port = port;
    dialog_->working.local = trimmed(local_->text());
    dialog_->working.remote = trimmed(remote_->text());
    return true;
}

CFtpHostTab3::CFtpHostTab3(CFtpProfileDlg *dialog)
    : CFtpProfilePage(dialog), address_(new QLineEdit), page_(new QComboBox) {
    DialogLayout layout(this, 0, 0);
    auto *address_caption = layout.place(new QLabel("WWW &address:"), 0, 7, 7, 195, 8);
    layout.place(address_, id_www_address, 7, 17, 195, 12);
    auto *page_caption = layout.place(new QLabel("&Index page:"), id_www_caption, 7, 33, 195, 8);
    layout.place(page_, id_www_page, 7, 43, 195, 12);
    address_caption->setBuddy(address_);
    page_caption->setBuddy(page_);
    page_->setEditable(true);
}

void CFtpHostTab3::OnSetActive() {
    if (page_->count() == 0)
        page_->addItems({"contents.htm", "contents.html", "default.htm", "default.html",
                         "index.htm", "index.html", "welcome.htm", "welcome.html"});
    address_->setText(shown(dialog_->working.www_address));
    page_->setEditText(shown(dialog_->working.www_page));
}

bool CFtpHostTab3::OnKillActive() {
    dialog_->working.www_address = ansi(address_->text());
    dialog_->working.www_page = ansi(page_->currentText());
    return true;
}

namespace {
const char *const firewall_types[5] = {"none", "site", "logon", "user", "open"};
const char *const firewall_captions[5] = {"&None", "&Site", "&Logon", "&User", "&Open"};
const int firewall_ids[5] = {id_fw_none, id_fw_site, id_fw_logon, id_fw_user, id_fw_open};
} // namespace

CFtpHostTab4::CFtpHostTab4(CFtpProfileDlg *dialog)
    : CFtpProfilePage(dialog), host_(new QComboBox), port_(new QComboBox), user_(new QLineEdit),
      password_(new QLineEdit), passive_(new QCheckBox("Use passive &transfer")) {
    DialogLayout layout(this, 0, 0);
    auto *group = layout.place(new QGroupBox("Type"), 0, 7, 4, 60, 70);
    for (int i = 0; i < 5; ++i) {
        types_[i] = layout.place(new QRadioButton(firewall_captions[i]), firewall_ids[i], 13,
                                 15 + 11 * i, 50, 10);
        types_[i]->setAutoExclusive(false);
        connect(types_[i], &QRadioButton::clicked, this, [this, i] {
            for (int j = 0; j < 5; ++j)
                types_[j]->setChecked(j == i);
            update_enabling();
        });
    }
    group->lower();
    auto *host_caption = layout.place(new QLabel("&Host:"), 0, 75, 7, 127, 8);
    layout.place(host_, id_fw_host, 75, 17, 127, 12);
    auto *port_caption = layout.place(new QLabel("&Port:"), 0, 75, 33, 50, 8);
    layout.place(port_, id_fw_port, 75, 43, 50, 12);
    auto *user_caption = layout.place(new QLabel("U&ser:"), 0, 130, 33, 72, 8);
    layout.place(user_, id_fw_username, 130, 43, 72, 12);
    auto *password_caption = layout.place(new QLabel("Pass&word:"), 0, 75, 59, 127, 8);
    layout.place(password_, id_fw_password, 75, 69, 127, 12);
    layout.place(passive_, id_fw_passive, 7, 80, 140, 10);
    host_caption->setBuddy(host_);
    port_caption->setBuddy(port_);
    user_caption->setBuddy(user_);
    password_caption->setBuddy(password_);
    host_->setEditable(true);
    port_->setEditable(true);
    password_->setEchoMode(QLineEdit::Password);
}

void CFtpHostTab4::OnInitDialog() {
    CFtpProfileFile *file = dialog_->profile_file();
    if (!file) return;
    for (int slot = 0; slot <= file->profile_limit(); ++slot) {
        std::string value;
        if (file->GetProfileValue(slot, "FW Host", value)) add_unless_listed(host_, value);
        if (file->GetProfileValue(slot, "FW Port", value)) add_unless_listed(port_, value);
    }
}

void CFtpHostTab4::OnSetActive() {
    const FtpProfile &working = dialog_->working;
    host_->setEditText(shown(working.fw_host));
    user_->setText(shown(working.fw_user));
    password_->setText(shown(working.fw_password));
    port_->setEditText(port_shown(working.fw_port));
    int set = 0;
    for (int i = 1; i < 5; ++i)
        if (working.fw_type == firewall_types[i]) set = i;
    for (int i = 0; i < 5; ++i)
        types_[i]->setChecked(i == set);
    passive_->setChecked(working.fw_passive == "1");
    update_enabling();
}

void CFtpHostTab4::update_enabling() {
    bool none = types_[0]->isChecked();
    bool logs_in = types_[1]->isChecked() || types_[2]->isChecked();
    host_->setEnabled(!none);
    port_->setEnabled(!none);
    user_->setEnabled(logs_in);
    password_->setEnabled(logs_in);
}

bool CFtpHostTab4::OnKillActive() {
    std::string port;
    if (!accepted_port(trimmed(port_->currentText()), port)) {
        FtpErrorBox(box_owner(), string_bad_port);
        focus(port_);
        return false;
    }
    FtpProfile &working = dialog_->working;
    working.fw_port = port;
    working.fw_host = trimmed(host_->currentText());
    working.fw_user = trimmed(user_->text());
    working.fw_password = trimmed(password_->text());
    working.fw_type = "none";
    for (int i : {1, 2, 3, 4})
        if (types_[i]->isChecked()) {
            working.fw_type = firewall_types[i];
            break;
        }
    working.fw_passive = passive_->isChecked() ? "1" : "0";
    return true;
}
