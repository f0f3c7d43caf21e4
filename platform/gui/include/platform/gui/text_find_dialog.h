// The modeless Find and Replace dialogs of a plain text view, as the framework's edit views
// have them: each search starts at the view's cursor, selects what it finds and leaves the
// dialog open; a text that is not there gives the warning beep.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TextFindDialog : public QDialog {
public:
    enum class Mode { find, replace };

    // Shows the view's dialog of that mode, made the first time; a view has one at a time,
    // and asking for the other mode replaces it.
    static TextFindDialog *Open(QPlainTextEdit *view, Mode mode);

    Mode mode() const { return mode_; }
    // The next match from the cursor is selected; false and a beep when there is none.
    bool FindNext();
    // A selection that is the text sought becomes the replacement, then the next match is
    // found.
    void Replace();
    // Every match from the top of the view, one undo step; the count replaced.
    int ReplaceAll();

private:
    TextFindDialog(QPlainTextEdit *view, Mode mode);
    QTextDocument::FindFlags Flags(bool backward) const;
    bool SelectionIsSought() const;
    void UpdateButtons();

    QPointer<QPlainTextEdit> view_;
    Mode mode_;
    QLineEdit *findWhat_ = nullptr;
    QLineEdit *replaceWith_ = nullptr;
    QCheckBox *wholeWord_ = nullptr;
    QCheckBox *matchCase_ = nullptr;
    QRadioButton *up_ = nullptr;
    QPushButton *findNext_ = nullptr;
    QPushButton *replace_ = nullptr;
    QPushButton *replaceAll_ = nullptr;
};
