// The Find and Replace dialogs of a plain text view, driven through their buttons.
#include "platform/gui/text_find_dialog.h"

#include "platform/gui/beep.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Holds a shown text view and at most one dialog on it. The matches of "cat", ignoring case, start
// at 4, 13 ("Cat"), 21 (inside "concatenated") and 31, and the tests' positions refer to these.
class TextFindDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.setPlainText("One cat, one Cat,\nconcatenated cat.");
        view.resize(300, 100);
        view.show();
    }
    void TearDown() override {
        // The dialog may already have been destroyed, which the QPointer shows as null, so it is
        // deleted here just when it still exists.
        if (dialog) delete dialog.data();
    }
    // The assertion leaves this helper but not the calling test, and it needs the function to
    // return void.
    void open(TextFindDialog::Mode mode, const char *sought) {
        dialog = TextFindDialog::Open(&view, mode);
        ASSERT_FALSE(dialog.isNull());
        child<QLineEdit>("findWhat")->setText(sought);
    }
    // Looks a control up by object name and type together, so renaming a control or changing its
    // class in the dialog breaks these tests.
    template <typename T> T *child(const char *name) {
        T *widget = dialog->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    int selection_start() const { return view.textCursor().selectionStart(); }

    QPlainTextEdit view;
    QPointer<TextFindDialog> dialog;
};

TEST_F(TextFindDialogTest, FindNextWalksTheMatchesUnderTheOptions) {
    open(TextFindDialog::Mode::find, "cat");
    struct Step {
        // A checked option stays on for the steps after it. The last step finds nothing although
        // "cat" also stands at 4, so a search doesn't wrap round to the start.
        const char *option; // checked before the search; null for none
        int start;          // of the selected match; -1 for not found
    } steps[] = {
        {nullptr, 4}, {nullptr, 13}, {nullptr, 21}, {"matchCase", 31}, {nullptr, -1},
    };
    for (const Step &step : steps) {
        if (step.option) child<QCheckBox>(step.option)->setChecked(true);
        // The counter is read before the click because earlier searches may have raised it.
        const std::uint32_t beeps = beep_count();
        click("findNext");
        if (step.start < 0) {
            EXPECT_EQ(beep_count(), beeps + 1) << "not found beeps";
        } else {
            EXPECT_EQ(selection_start(), step.start);
            EXPECT_EQ(view.textCursor().selectedText().toLower(), "cat");
        }
    }
    // Whole words only, upwards from the end: "concatenated" is passed over.
    child<QCheckBox>("matchCase")->setChecked(false);
    // With case ignored again, "Cat" at 13 counts as a match, so going up from the end gives 31,
    // skips 21 and gives 13.
    child<QCheckBox>("wholeWord")->setChecked(true);
    child<QRadioButton>("up")->setChecked(true);
    view.moveCursor(QTextCursor::End);
    click("findNext");
    EXPECT_EQ(selection_start(), 31);
    click("findNext");
    EXPECT_EQ(selection_start(), 13);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
}

TEST_F(TextFindDialogTest, ReplaceTakesTheSelectedMatchAndReplaceAllIsOneUndo) {
    open(TextFindDialog::Mode::replace, "cat");
    child<QLineEdit>("replaceWith")->setText("dog");
    view.moveCursor(QTextCursor::Start);
    click("replace"); // nothing selected yet: finds the first
    EXPECT_EQ(view.toPlainText(), "One cat, one Cat,\nconcatenated cat.");
    // The first match is now selected, so this click replaces it and moves on. "dog" is as long as
    // "cat", which keeps the later positions unchanged.
    click("replace");
    EXPECT_EQ(view.toPlainText(), "One dog, one Cat,\nconcatenated cat.");
    EXPECT_EQ(selection_start(), 13) << "the next match is selected";

    click("replaceAll");
    EXPECT_EQ(view.toPlainText(), "One dog, one dog,\ncondogenated dog.");
    // One undo takes back all three replacements of the last click, while the single replacement
    // made before it stays.
    view.undo();
    EXPECT_EQ(view.toPlainText(), "One dog, one Cat,\nconcatenated cat.");

    // A read-only view keeps its text.
    view.setReadOnly(true);
    click("replaceAll");
    click("replace");
    EXPECT_EQ(view.toPlainText(), "One dog, one Cat,\nconcatenated cat.");
}

TEST_F(TextFindDialogTest, AViewHasOneDialogAndTheSelectionIsTheTextSought) {
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    // Opened directly, since open() would overwrite the text taken from the selection.
    dialog = TextFindDialog::Open(&view, TextFindDialog::Mode::find);
    EXPECT_EQ(child<QLineEdit>("findWhat")->text(), "cat");
    EXPECT_EQ(TextFindDialog::Open(&view, TextFindDialog::Mode::find), dialog.data());
    // A second guarded pointer is needed because dialog is about to be reassigned. It is null
    // right after Open returns, so the old dialog is gone without an event loop having to run.
    QPointer<TextFindDialog> find = dialog;
    dialog = TextFindDialog::Open(&view, TextFindDialog::Mode::replace);
    EXPECT_TRUE(find.isNull()) << "the other mode replaces it";
    EXPECT_EQ(dialog->mode(), TextFindDialog::Mode::replace);
    child<QLineEdit>("findWhat")->clear();
    EXPECT_FALSE(child<QPushButton>("replaceAll")->isEnabled());
}

} // namespace
