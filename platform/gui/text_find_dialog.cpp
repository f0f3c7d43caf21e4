/*
 * Searches and replaces text in a plain text view from a modeless dialog that the view remembers
 * in a property. Open picks or builds the dialog for the wanted mode, then seeds the search field
 * from the view's selection. The buttons lead to FindNext, Replace and ReplaceAll, which read the
 * fields and boxes afresh at each click and return early when the view is null or the search text
 * is empty. Some widgets exist in one mode only, so code shared by both modes tests them before
 * use.
 */
#include "platform/gui/text_find_dialog.h"

#include "platform/gui/beep.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
constexpr const char *kDialogProperty = "textFindDialog";
constexpr std::uint32_t kNotFoundBeep = 0x10; // the stop icon's sound
} // namespace

TextFindDialog *TextFindDialog::Open(QPlainTextEdit *view, Mode mode) {
    auto *open = view->property(kDialogProperty).value<QObject *>();
    auto *dialog = dynamic_cast<TextFindDialog *>(open);
    // The constructor builds the widgets for one mode, so a dialog of the other mode cannot be
    // switched over and is rebuilt.
    if (dialog && dialog->mode_ != mode) {
        delete dialog;
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = new TextFindDialog(view, mode);
        view->setProperty(kDialogProperty, QVariant::fromValue<QObject *>(dialog));
    }
    const QString selected = view->textCursor().selectedText();
    // selectedText marks a break between paragraphs with this separator. A selection across lines
    // cannot be matched from a one-line field, so the field then keeps what it had.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        dialog->findWhat_->setText(selected);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->findWhat_->selectAll();
    dialog->findWhat_->setFocus();
    return dialog;
}

// The parent is the view's top-level window, so the dialog stays above it and is destroyed with
// it.
TextFindDialog::TextFindDialog(QPlainTextEdit *view, Mode mode)
    : QDialog(view->window()), view_(view), mode_(mode) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(mode == Mode::find ? tr("Find") : tr("Replace"));
    auto *fields = new QFormLayout;
    findWhat_ = new QLineEdit;
    findWhat_->setObjectName("findWhat");
    fields->addRow(tr("Fi&nd what:"), findWhat_);
    if (mode == Mode::replace) {
        replaceWith_ = new QLineEdit;
        replaceWith_->setObjectName("replaceWith");
        fields->addRow(tr("Re&place with:"), replaceWith_);
    }
    wholeWord_ = new QCheckBox(tr("Match &whole word only"));
    wholeWord_->setObjectName("wholeWord");
    matchCase_ = new QCheckBox(tr("Match &case"));
    matchCase_->setObjectName("matchCase");
    auto *options = new QVBoxLayout;
    options->addWidget(wholeWord_);
    options->addWidget(matchCase_);
    auto *lower = new QHBoxLayout;
    lower->addLayout(options);
    if (mode == Mode::find) {
        auto *direction = new QGroupBox(tr("Direction"));
        up_ = new QRadioButton(tr("&Up"));
        up_->setObjectName("up");
        auto *down = new QRadioButton(tr("&Down"));
        down->setChecked(true);
        auto *directions = new QHBoxLayout(direction);
        directions->addWidget(up_);
        directions->addWidget(down);
        lower->addWidget(direction);
    }
    auto *buttons = new QDialogButtonBox(Qt::Vertical);
    // ActionRole neither accepts nor rejects the dialog, so it stays open for the next search.
    findNext_ = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    findNext_->setObjectName("findNext");
    findNext_->setDefault(true);
    if (mode == Mode::replace) {
        replace_ = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
        replace_->setObjectName("replace");
        replaceAll_ = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
        replaceAll_->setObjectName("replaceAll");
        connect(replace_, &QPushButton::clicked, this, [this] { Replace(); });
        connect(replaceAll_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(findNext_, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(findWhat_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(lower);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buttons);
    // Sets the initial state by hand, since textChanged has not fired yet: with an empty field the
    // buttons start disabled.
    UpdateButtons();
}

QTextDocument::FindFlags TextFindDialog::Flags(bool backward) const {
    QTextDocument::FindFlags flags;
    if (wholeWord_->isChecked()) flags |= QTextDocument::FindWholeWords;
    if (matchCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (backward) flags |= QTextDocument::FindBackward;
    return flags;
}

void TextFindDialog::UpdateButtons() {
    const bool any = !findWhat_->text().isEmpty();
    for (QPushButton *button : {findNext_, replace_, replaceAll_})
        if (button) button->setEnabled(any);
}

// The search starts at the view's cursor and does not wrap. A hit becomes the view's selection,
// which is what Replace looks at next; a miss beeps and leaves the cursor alone. Without the Up
// button, in replace mode, the search goes forward.
bool TextFindDialog::FindNext() {
    if (!view_ || findWhat_->text().isEmpty()) return false;
    if (view_->find(findWhat_->text(), Flags(up_ && up_->isChecked()))) return true;
    MessageBeep(kNotFoundBeep);
    return false;
}

// Compares the text alone, so a selection made by hand counts as well as one left by FindNext.
// With case ignored, a selected "Cat" answers to "cat".
bool TextFindDialog::SelectionIsSought() const {
    const QString selected = view_->textCursor().selectedText();
    return matchCase_->isChecked() ? selected == findWhat_->text()
                                   : selected.compare(findWhat_->text(), Qt::CaseInsensitive) == 0;
}

// The first click usually only finds, as nothing suitable is selected yet; the next one replaces
// that match and moves to the following one. In a read-only view it only moves on.
void TextFindDialog::Replace() {
    if (!view_ || findWhat_->text().isEmpty()) return;
    if (SelectionIsSought() && !view_->isReadOnly())
        view_->textCursor().insertText(replaceWith_->text());
    FindNext();
}

int TextFindDialog::ReplaceAll() {
    if (!view_ || findWhat_->text().isEmpty() || view_->isReadOnly()) return 0;
    QTextDocument *document = view_->document();
    QTextCursor edit(document);
    // The edit block makes all the replacements a single undo step, though they are made through
    // other cursors of the same document.
    edit.beginEditBlock();
    int count = 0;
    // Starts at the top of the document, wherever the view's cursor is. insertText leaves the
    // cursor behind the new text, so replacements are not searched again: "a" to "aa" turns "aba"
    // into "aabaa" with a count of 2 and then ends.
    for (QTextCursor found = document->find(findWhat_->text(), 0, Flags(false)); !found.isNull();
         found = document->find(findWhat_->text(), found, Flags(false))) {
        found.insertText(replaceWith_->text());
        ++count;
    }
    edit.endEditBlock();
    if (count == 0) MessageBeep(kNotFoundBeep);
    return count;
}
