// The four pages of the profile chooser. Each shows the chooser's working profile when it
// becomes active and checks and stores its fields when it is left; a refused field keeps the
// page active with its message and the focus on the field.
#pragma once

#include <QWidget>

#include <string>

class CFtpProfileDlg;
struct FtpProfile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CFtpProfilePage : public QWidget {
public:
    explicit CFtpProfilePage(CFtpProfileDlg *dialog) : dialog_(dialog) {}
    virtual void OnInitDialog() {}
    virtual void OnSetActive() {}
    // False keeps the page active.
    virtual bool OnKillActive() { return true; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    std::uint32_t box_owner() const;
    CFtpProfileDlg *dialog_;
};

class CFtpHostTab1 : public CFtpProfilePage {
public:
    explicit CFtpHostTab1(CFtpProfileDlg *dialog);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    QComboBox *user_box() const { return user_; }
    // The host, user and password as typed, into the profile.
    void CopyTypedAccess(FtpProfile &into) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fill_lists(const std::string &name);
    void use_default_labels();
    void show_labels();
    void on_user_edited();
    void on_user_left();

    QLabel *host_caption_, *user_caption_, *password_caption_;
    QComboBox *host_, *user_;
    QLineEdit *password_;
};

class CFtpHostTab2 : public CFtpProfilePage {
public:
    explicit CFtpHostTab2(CFtpProfileDlg *dialog);
    void OnSetActive() override;
    bool OnKillActive() override;

private:
    QLineEdit *remote_, *local_, *timeout_;
    QComboBox *port_;
};

class CFtpHostTab3 : public CFtpProfilePage {
public:
    explicit CFtpHostTab3(CFtpProfileDlg *dialog);
    void OnSetActive() override;
    bool OnKillActive() override;

private:
    QLineEdit *address_;
    QComboBox *page_;
};

class CFtpHostTab4 : public CFtpProfilePage {
public:
    explicit CFtpHostTab4(CFtpProfileDlg *dialog);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void update_enabling();

private:
    QRadioButton *types_[5];
    QComboBox *host_, *port_;
    QLineEdit *user_, *password_;
    QCheckBox *passive_;
};

// A port text as stored: "Default" is 21; false for a text that is no port.
bool accepted_port(const std::string &text, std::string &port);
