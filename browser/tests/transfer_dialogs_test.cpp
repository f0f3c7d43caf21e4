// The transfer dialogs: the overwrite question's answers and details, the progress meter's
// ranges, and the wait dialog of a real copy as the user sees it.
#include "browser/transfer/file_transfer.h"
#include "browser/transfer/wait_dialog.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the question, acting on it once it shows.
int answer_with(CDialogFileOverwrite &question, const std::function<void()> &act) {
    // The action is queued before the dialog opens and runs from the dialog's own event loop.
    // DoModal blocks until the question is answered, so anything started after it would come too
    // late. The action has to close the dialog, or the test hangs.
    QTimer::singleShot(0, act);
    return question.DoModal();
}

// The text must match exactly, including the & of the shortcut key. Without a match the result is
// null, which the callers here do not expect.
QPushButton *button_of(QWidget &dialog, const char *text) {
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QLatin1String(text)) return button;
    return nullptr;
}

TEST(OverwriteQuestion, EachWayOfAnsweringGivesItsNumber) {
    testing_support::TempFolder folder;
    const std::string file = folder.file("a.jpg");
    std::ofstream(file) << "x";
    const std::pair<const char *, int> buttons[] = {
        {"&Yes", 0}, {"Yes &All", 1}, {"&No", 2}, {"Cancel", 3}};
    for (const auto &[text, answer] : buttons) {
        CDialogFileOverwrite question(nullptr, file, file, true, false);
        EXPECT_EQ(
            answer_with(question, [&question, text = text] { button_of(question, text)->click(); }),
            answer)
            << text;
    }
    CDialogFileOverwrite escape(nullptr, file, file, true, false);
    // Escape and closing the window must both count as Cancel, never as a yes or a no.
    EXPECT_EQ(answer_with(escape, [&escape] { QTest::keyClick(&escape, Qt::Key_Escape); }), 3);
    CDialogFileOverwrite closed(nullptr, file, file, true, false);
    EXPECT_EQ(answer_with(closed, [&closed] { closed.close(); }), 3);
    // The fourth argument decides whether "Yes All" can be chosen; the button is still there, only
    // disabled.
    CDialogFileOverwrite noAll(nullptr, file, file, false, false);
    EXPECT_FALSE(button_of(noAll, "Yes &All")->isEnabled());
}

TEST(OverwriteQuestion, DetailsShowSizeInWholeKilobytesAndTheDate) {
    testing_support::TempFolder folder;
    const std::string small = folder.file("small.bin"), big = folder.file("big.bin");
    // Sizes are cut down to whole kilobytes: 1023 bytes show as 0 KB, 2048 as 2 KB.
    std::ofstream(small, std::ios::binary) << std::string(1023, 'x');
    std::ofstream(big, std::ios::binary) << std::string(2048, 'x');
    EXPECT_TRUE(FileDetailsText(small).startsWith(QLatin1String("0 KB\nmodified on ")))
        << FileDetailsText(small).toStdString();
    EXPECT_TRUE(FileDetailsText(big).startsWith(QLatin1String("2 KB\n")));
    EXPECT_TRUE(FileDetailsText(folder.file("none")).isEmpty());

    CDialogFileOverwrite question(nullptr, small, big, true, false);
    EXPECT_EQ(question.Message(), "This folder already contains a file named 'small.bin'.");
    EXPECT_EQ(question.ExistingDetails(), FileDetailsText(small));
    EXPECT_EQ(question.NewDetails(), FileDetailsText(big));
    // With the last argument true the new file's details are replaced by a fixed text, even though
    // big.bin exists and could be read. The existing file's details stay.
    CDialogFileOverwrite unknown(nullptr, small, big, true, true);
    EXPECT_EQ(unknown.NewDetails(), "(unknown date and time)");
    EXPECT_EQ(unknown.ExistingDetails(), FileDetailsText(small));

    question.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&question));
    // The picture is written only when the environment names a folder for it; the checks do not
    // depend on it.
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        question.grab().save(QString("%1/file_overwrite_question.png").arg(dir));
    question.hide();
}

TEST(WaitMeter, StepsAndNestedRangesMoveTheBar) {
    DlgWaitProgressMeter meter;
    meter.title("Copying...");
    meter.numberOfSteps(0);
    // A bare nullptr could fit more than one overload, so the cast names the one for text.
    meter.step(static_cast<const char *>(nullptr));
    EXPECT_EQ(meter.Percent(), 100) << "no steps act as one";

    // Setting the number of steps starts the count again: the bar goes from 100 back to 0, and two
    // of four steps make 50.
    meter.numberOfSteps(4);
    meter.step("/a");
    meter.step("/b");
    EXPECT_EQ(meter.Percent(), 50);
    // The inner range fills the outer range's third step, from 50 to 75. Its ten steps are worth
    // 2.5 each, cut down to whole percent: 52, 55, 57 and so on.
    meter.pushRange();
    meter.numberOfSteps(10);
    for (int i = 1; i <= 10; ++i) {
        meter.step(0);
        EXPECT_EQ(meter.Percent(), 50 + int(i * 2.5)) << i;
    }
    EXPECT_EQ(meter.Percent(), 75);
    EXPECT_EQ(meter.Dialog()->Progress(), 75);
    // Leaving the inner range completes the outer step it stood for, so three of four are done and
    // the bar does not jump.
    EXPECT_TRUE(meter.popRange());
    EXPECT_EQ(meter.Percent(), 75) << "back in the outer range, one step on";
    EXPECT_FALSE(meter.popRange()) << "an empty stack";
    // The numbered steps of the inner range leave the last file name in place.
    EXPECT_EQ(meter.Dialog()->FileText(), "/b");
    EXPECT_EQ(meter.Dialog()->windowTitle(), "Copying files...");

    // The result does not say whether the dialog is visible: show(0) answers true and leaves it
    // hidden, show(5) answers false and brings it up.
    EXPECT_TRUE(meter.show(0));
    EXPECT_FALSE(meter.Dialog()->isVisible());
    EXPECT_FALSE(meter.show(5));
    EXPECT_TRUE(meter.Dialog()->isVisible());
    EXPECT_FALSE(meter.cancelled());
    QTest::keyClick(meter.Dialog(), Qt::Key_Escape);
    EXPECT_TRUE(meter.cancelled());
    EXPECT_FALSE(meter.Dialog()->isVisible());
}

TEST(WaitDialog, ACopyOf200FilesShowsItsFilesAndEndsFull) {
    testing_support::TempFolder folder;
    fs::create_directories(folder.path() / "from");
    fs::create_directories(folder.path() / "to");
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back(folder.file("from/picture" + std::to_string(i) + ".jpg"));
        std::ofstream(paths.back(), std::ios::binary) << std::string(4096, char('a' + i % 26));
    }
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    owner.activateWindow();
    // These are declared before the timer whose handler refers to them, so they outlive it.
    int best = -1, seen = 0;
    QString text;
    bool seen_half = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The copy creates its own wait dialog and hands out no pointer to it, so it is looked for
        // among the top-level windows.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *wait = qobject_cast<CDlgWait *>(window);
            if (!wait || !wait->isVisible()) continue;
            ++seen;
            // The highest value is kept, since the dialog is gone by the time the copy returns.
            best = std::max(best, wait->Progress());
            text = wait->FileText();
            if (!seen_half && wait->Progress() >= 50) {
                seen_half = true;
                if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
                    wait->grab().save(QString("%1/copy_progress.png").arg(dir));
            }
        }
    });
    // An interval of 0 fires whenever events are processed. The copy below runs to its end before
    // it returns, so the handler sees the dialog only if the copy keeps processing events.
    watch.start(0);
    const MemHandle list = MakeFileList(paths);
    ASSERT_NE(list, 0u);
    EXPECT_TRUE(ShellFileOperation(list, folder.file("to"), FO_COPY, 0));
    // The list still belongs to the caller after the operation and is freed here.
    mem_free(list);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(best, 100);
    EXPECT_TRUE(text.contains(QLatin1String("picture"))) << text.toStdString();
    EXPECT_TRUE(seen_half);
    int copied = 0;
    // The iterator does not enter sub-folders, so the files must lie directly in "to".
    for (const fs::directory_entry &entry : fs::directory_iterator(folder.path() / "to"))
        copied += entry.is_regular_file();
    EXPECT_EQ(copied, 200);
}

} // namespace
