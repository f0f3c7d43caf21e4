// The Information dialog: a server's message in a scrolling read-only field.
#pragma once

#include <QDialog>
#include <QString>

class CFtpMessageDlg : public QDialog {
public:
    CFtpMessageDlg(QWidget *parent, const QString &message);
};
