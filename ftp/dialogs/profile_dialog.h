// The connection profile chooser: the stored profiles in a combo box, a delete button and the
// profile pages over one working profile. The caller reads the working profile after OK.
#pragma once

#include "profile_store.h"

#include <QDialog>
#include <QString>

#include <array>
#include <string>

class CFtpImageButton;
class CFtpProfilePage;
class QComboBox;
class QTabWidget;

class CFtpProfileDlg : public QDialog {
public:
    enum Page { page_remote_access = 0, page_general = 1, page_www = 2, page_firewall = 3 };

    CFtpProfileDlg(QWidget *owner, CFtpProfileFile *file);

    // Set by the caller before SetUp.
    FtpProfile working;
    FtpProfile new_defaults;
    std::string initial_local_folder;
    bool www_page_shown = false;
    bool firewall_page_shown = true;
    QString title;

    // Builds the pages and shows the profile to select (the dialog's initialisation).
    void SetUp();
    // SetUp, then the modal run.
    int run();

    void LoadProfile(const std::string &name, bool refresh);
    void ShowPage(int logical_page);
    bool IsUserPageSwitch() const { return page_switch_idle_; }
    bool HasUserPlaceholder() const { return has_placeholder_; }
    void ClearUserPlaceholder() { has_placeholder_ = false; }
    void ShowHelp();

    // The templates as loaded, before any "{User}" was replaced.
    FtpProfile templates;
    CFtpProfileFile *profile_file() const { return file_; }
    QComboBox *profile_combo() const { return combo_; }
    CFtpImageButton *delete_button() const { return delete_button_; }
    QTabWidget *sheet() const { return sheet_; }
    CFtpProfilePage *page(int index) const;
    CFtpProfilePage *active_page() const;

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill_profile_combo();
    void delete_profile();
    void on_page_changed(int index);
    void focus_user_field();
    QWidget *user_field() const;
    std::string combo_name() const;

    CFtpProfileFile *file_;
    QComboBox *combo_;
    CFtpImageButton *delete_button_;
    QTabWidget *sheet_;
    std::array<CFtpProfilePage *, 4> pages_{};
    CFtpProfilePage *shown_page_ = nullptr;
    QWidget *initial_focus_ = nullptr; // given the focus once the dialog shows
    bool has_placeholder_ = false;
    bool page_switch_idle_ = true;
    bool switching_back_ = false;
    bool set_up_ = false;
};
