// A preferences dialog: a tree of page captions beside the page shown, a caption line above
// it, and OK, Cancel and Help. Pages are registered before the dialog is shown; a page builds
// its controls the first time it is shown. The page that is left is asked to take and check its
// values first, and a page that refuses keeps its place.
#pragma once

#include <QDialog>
#include <QWidget>

#include <vector>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class CSAPrefsSubDlg : public QWidget {
public:
    CSAPrefsSubDlg();

    // The controls exist once the page was first shown.
    bool IsCreated() const { return m_created; }
    void Create(QWidget *parent);

    // Takes the values from the controls (save) or puts them there; false, with the message
    // shown, when a number field holds no number.
    virtual bool UpdateData(bool save);
    // Checks the taken values; on failure reports, shows itself, focuses the field, answers 0.
    virtual int ValidatePage() { return 1; }
    virtual int ShowPageHelp() { return 1; }
    // The page's own part of OK and Cancel.
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    // Builds the controls and puts the values in them.
    virtual void OnInitDialog() {}

private:
    bool m_created = false;
};

class CSAPrefsDialog : public QDialog {
public:
    explicit CSAPrefsDialog(QWidget *parent = nullptr);

    // Only before the dialog is shown; a parent page is registered before its children.
    void AddPage(CSAPrefsSubDlg *page, const QString &caption, CSAPrefsSubDlg *parent = nullptr);
    void SetTitle(const QString &title) { setWindowTitle(title); }
    void SetValidateBeforeChangingPages(bool validate) { m_validate = validate; }
    void SetStartPage(CSAPrefsSubDlg *page) { m_startPage = page; }
    // Makes the page the one shown, building it first when it never was.
    bool ShowPage(CSAPrefsSubDlg *page);
    CSAPrefsSubDlg *CurrentPage() const { return m_current; }
    QTreeWidget *PageTree() const { return m_tree; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    virtual void OnInitDialog();
    // Every built page takes its values and does its own OK; then the dialog ends with OK.
    virtual void OnOK();
    virtual void OnCancel();

private:
    struct Page {
        CSAPrefsSubDlg *page;
        QString caption;
        QTreeWidgetItem *item;
    };
    const Page *FindPage(const CSAPrefsSubDlg *page) const;
    void OnTreeSelection(QTreeWidgetItem *now, QTreeWidgetItem *before);
    void ShowHelp();

    std::vector<Page> m_pages;
    QTreeWidget *m_tree;
    QLabel *m_caption;
    QStackedWidget *m_stack;
    CSAPrefsSubDlg *m_current = nullptr;
    CSAPrefsSubDlg *m_startPage = nullptr;
    bool m_validate = false;
    bool m_initialised = false;
};
