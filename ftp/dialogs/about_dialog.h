// The about box: the library's picture over the whole dialog; any click or key closes it.
#pragma once

#include <QDialog>

class CFtpAboutDlg : public QDialog {
public:
    explicit CFtpAboutDlg(QWidget *parent);
    // -1 when closed by a click or a key.
    int run();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
