// The small list dialog of the browser's resources that stands, hidden and modeless, as the
// owner of the off-screen web-page renderer: its one list holds "None" and is disabled.
#pragma once

#include <QDialog>

class QListWidget;

class CQuickSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int kListId = 1667;

    explicit CQuickSelect(QWidget *parent = nullptr);
    QListWidget *List() const { return m_list; }
    // The text of the chosen entry, as OK leaves it.
    const QString &Selection() const { return m_strSelection; }

    void accept() override;

private:
    QListWidget *m_list;
    QString m_strSelection;
};
