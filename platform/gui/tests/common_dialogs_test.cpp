/*
 * Drives the common dialogs as a user would and checks what their wrapper functions answer. These
 * functions block until the dialog closes, so each test first arms when_dialog_up with the steps
 * to take, then makes the call, and the steps run inside the dialog's own event loop. What the
 * steps observe is mostly stored in locals and checked after the call returns. The last test
 * replaces the dialogs with hooks, so nothing is shown.
 */
#include "platform/gui/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs act on the dialog of type T once it is up; a dialog that never comes fails the test
// when its run returns.
template <typename T> void when_dialog_up(std::function<void(T *)> act) {
    // The timer has no parent and deletes itself once it has found its dialog. It has to be
    // started before the blocking call, since no test code runs after that until the dialog
    // closes.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<T *>(w); dialog && dialog->isVisible()) {
                // The timer is stopped before act runs, because act may process events and a
                // further tick would run it a second time. Deletion is deferred since the timer's
                // own slot is still running.
                poll->deleteLater();
                poll->stop();
                act(dialog);
                return;
            }
    });
    poll->start(10);
}

TEST(CommonDialogsTest, FilterTextsBecomeNameFilters) {
    // The filter is a list of text and pattern pairs separated by "|". Semicolons between patterns
    // become spaces, and the patterns are added in parentheses even when the text already shows
    // them, as with "All Files(*.*)".
    EXPECT_EQ(name_filters_of("Pictures (png, jpg)|*.png;*.jpg|All Files(*.*)|*.*||"),
              (QStringList{"Pictures (png, jpg) (*.png *.jpg)", "All Files(*.*) (*.*)"}));
    EXPECT_EQ(name_filters_of(""), QStringList{});
    // The empty field after the first pair ends the list, so the pair behind it is not read.
    EXPECT_EQ(name_filters_of("Text|*.txt||ignored|*.x"), QStringList{"Text (*.txt)"});
}

TEST(CommonDialogsTest, OpenDialogAnswersTheChosenFileAndItsFolder) {
    QTemporaryDir folder;
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // dialog looks for it.
    std::ofstream(folder.filePath("site.txt").toStdString()) << "x";
    FileDialogRequest request;
    request.title = "Select File";
    request.folder = folder.path();
    request.filter = "Text|*.txt||";
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    QString title_seen;
    when_dialog_up<QFileDialog>([&](QFileDialog *dialog) {
        title_seen = dialog->windowTitle();
        dialog->selectFile(folder.filePath("site.txt"));
        // QFileDialog declares accept as protected. The cast reaches the public virtual of
        // QDialog, which still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogAnswer answer;
    ASSERT_TRUE(run_file_dialog(request, answer));
    EXPECT_EQ(title_seen, "Select File");
    ASSERT_EQ(answer.paths.size(), 1u);
    EXPECT_EQ(answer.paths[0], folder.filePath("site.txt"));
    EXPECT_EQ(answer.folder, QDir(folder.path()).absolutePath());

    when_dialog_up<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    // A new answer is used, so that paths left from the first run cannot hide what a cancelled
    // dialog writes.
    FileDialogAnswer cancelled;
    EXPECT_FALSE(run_file_dialog(request, cancelled));
    EXPECT_TRUE(cancelled.paths.empty());
}

TEST(CommonDialogsTest, TheRequestSteersTheOpenDialog) {
    QTemporaryDir folder;
    std::ofstream(folder.filePath("a.txt").toStdString()) << "x";
    std::ofstream(folder.filePath("b.txt").toStdString()) << "x";
    FileDialogRequest request;
    request.folder = folder.path();
    request.filter = "Text|*.txt|Pages|*.htm||";
    // The index counts from 1, so 2 starts the dialog on "Pages".
    request.filter_index = 2;
    QStringList asked;
    // Called with each file the user tries to accept; false refuses the file and keeps the dialog
    // open. The names are recorded to show that each file is asked about exactly once.
    request.accept_check = [&](const QString &path) {
        asked << QFileInfo(path).fileName();
        return path.endsWith("b.txt");
    };
    // Gets the index of the filter, again from 1, and the name typed so far; what it returns
    // replaces the name. Going to the first filter with "x.htm" typed gives "1:x.htm".
    request.filter_selected = [](int index, const QString &typed) {
        return QString::number(index) + ":" + typed;
    };
    request.current_changed = [](const QString &) { return QStringLiteral("*.*"); };
    QString first_filter, after_filter, after_current;
    bool stayed_open = false;
    when_dialog_up<QFileDialog>([&](QFileDialog *dialog) {
        first_filter = dialog->selectedNameFilter();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText("x.htm");
        dialog->selectNameFilter(dialog->nameFilters().first());
        // Qt sends this signal when the user picks a filter, not when code selects one, so the
        // test sends it itself.
        Q_EMIT dialog->filterSelected(dialog->nameFilters().first());
        after_filter = edit->text();
        Q_EMIT dialog->currentChanged(folder.filePath("a.txt"));
        after_current = edit->text();
        // The check refuses a.txt: the dialog stays open; b.txt it takes.
        dialog->selectFile(folder.filePath("a.txt"));
        static_cast<QDialog *>(dialog)->accept();
        // Read straight after accepting a.txt: still visible means that the check's refusal was
        // obeyed.
        stayed_open = dialog->isVisible();
        dialog->selectFile(folder.filePath("b.txt"));
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogAnswer answer;
    ASSERT_TRUE(run_file_dialog(request, answer));
    EXPECT_EQ(first_filter, "Pages (*.htm)");
    EXPECT_EQ(after_filter, "1:x.htm");
    EXPECT_EQ(after_current, "*.*");
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(asked, (QStringList{"a.txt", "b.txt"}));
    ASSERT_EQ(answer.paths.size(), 1u);
    EXPECT_EQ(answer.paths[0], folder.filePath("b.txt"));
}

// A folder chosen through the file dialog as a user does it: the folder's path typed and
// Enter moves into it, and the name box takes the request's pattern again, so that a second
// Enter confirms the folder.
TEST(CommonDialogsTest, EnteringATypedFolderPutsThePatternBackSoThatEnterConfirmsIt) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("site");
    const QString site = QDir(folder.filePath("site")).absolutePath();
    FileDialogRequest request;
    request.folder = folder.path();
    request.file_name = "*.*";
    request.flags = OFN_NOVALIDATE | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.current_changed = [](const QString &) { return QStringLiteral("*.*"); };
    QString entered_folder, name_after_entering;
    bool open_enabled = false;
    when_dialog_up<QFileDialog>([&](QFileDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setText(site);
        QTest::keyClick(edit, Qt::Key_Return);
        // The move into the folder may need events to be processed, so the test waits up to two
        // seconds. A timeout is only recorded as a failure, so the steps go on and the dialog
        // still gets closed.
        if (!QTest::qWaitFor([&] { return dialog->directory().absolutePath() == site; }, 2000))
            ADD_FAILURE() << "the dialog stays in "
                          << dialog->directory().absolutePath().toStdString();
        entered_folder = dialog->directory().absolutePath();
        name_after_entering = edit->text();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Taken before the second Enter, while the pattern stands in the name box: the Open button
        // has to be enabled for Enter to confirm.
        open_enabled = buttons && buttons->button(QDialogButtonBox::Open) &&
                       buttons->button(QDialogButtonBox::Open)->isEnabled();
        QTest::keyClick(edit, Qt::Key_Return);
        // If Enter did not close the dialog, it is rejected here; otherwise run_file_dialog would
        // never return.
        if (dialog->isVisible()) dialog->reject();
    });
    FileDialogAnswer answer;
    EXPECT_TRUE(run_file_dialog(request, answer));
    EXPECT_EQ(entered_folder, site);
    EXPECT_EQ(name_after_entering, "*.*");
    EXPECT_TRUE(open_enabled);
    ASSERT_EQ(answer.paths.size(), 1u);
    // The answer is an entry inside the chosen folder, so its directory part is what must equal
    // the folder.
    EXPECT_EQ(QFileInfo(answer.paths[0]).absolutePath(), site);
    EXPECT_EQ(answer.folder, site);
}

TEST(CommonDialogsTest, TheFolderChooserAnswersTheFolderOrNothing) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("inner");
    QString chosen = folder.path();
    when_dialog_up<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Pick");
        dialog->selectFile(folder.filePath("inner"));
        static_cast<QDialog *>(dialog)->accept();
    });
    ASSERT_TRUE(choose_folder(0, "Pick", chosen));
    EXPECT_EQ(chosen, folder.filePath("inner"));
    when_dialog_up<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(choose_folder(0, "Pick", chosen));
    // The cancelled run leaves the variable as the accepted one set it.
    EXPECT_EQ(chosen, folder.filePath("inner"));
}

TEST(CommonDialogsTest, ColourAndFontDialogsAnswerTheChoice) {
    ColorRef colour = RGB(1, 2, 3);
    when_dialog_up<QColorDialog>([](QColorDialog *dialog) {
        EXPECT_EQ(dialog->currentColor(), QColor(1, 2, 3));
        dialog->setCurrentColor(QColor(200, 100, 50));
        static_cast<QDialog *>(dialog)->accept();
    });
    ASSERT_TRUE(choose_colour(0, colour));
    EXPECT_EQ(colour, RGB(200, 100, 50));

    FontChoice choice;
    // Colours are 0x00BBGGRR, so this is blue 0x80, green 0x80 and red 0, which the box shows in
    // the usual order as #008080.
    choice.colour = 0x808000;
    int colour_box_entries = 0;
    QString shown_colour;
    // The window that comes up is a plain dialog holding both the QFontDialog and the colour box,
    // so it is awaited as QDialog and the two are looked up as its children.
    when_dialog_up<QDialog>([&](QDialog *dialog) {
        auto *fonts = dialog->findChild<QFontDialog *>();
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("fontColourBox"));
        ASSERT_NE(fonts, nullptr);
        ASSERT_NE(box, nullptr);
        colour_box_entries = box->count();
        shown_colour = box->currentText();
        QFont font("Liberation Serif");
        font.setPointSize(12);
        font.setBold(true);
        fonts->setCurrentFont(font);
        // Entry 9 is pure red: the choice comes back as 0x0000FF, with red in the low byte.
        box->setCurrentIndex(9);
        static_cast<QDialog *>(dialog)->accept();
    });
    ASSERT_TRUE(choose_font(0, CF_SCREENFONTS | CF_EFFECTS, choice));
    // The colour box offers the sixteen colours and starts at the one given.
    EXPECT_EQ(colour_box_entries, 16);
    EXPECT_EQ(shown_colour, "#008080");
    EXPECT_EQ(choice.colour, 0x0000FFu);
    EXPECT_TRUE(choice.has_font);
    EXPECT_EQ(choice.point_size_tenths, 120);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The minus sign marks a character
    // height rather than a cell height.
    EXPECT_EQ(choice.font.lfHeight, -16);
    EXPECT_EQ(choice.font.lfWeight, FW_BOLD);
    EXPECT_STREQ(choice.font.lfFaceName, "Liberation Serif");

    when_dialog_up<QColorDialog>([](QColorDialog *dialog) { dialog->reject(); });
    // Set to a value that neither earlier step used, so a cancelled dialog that wrote to it would
    // show.
    colour = RGB(9, 9, 9);
    EXPECT_FALSE(choose_colour(0, colour));
    EXPECT_EQ(colour, RGB(9, 9, 9));
}

TEST(CommonDialogsTest, PrintDialogCancelledChangesNothing) {
    PrintRequest request;
    // The two flags that hide choices must reach the dialog as switched-off options, which is
    // checked while it is up.
    request.flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE;
    when_dialog_up<QPrintDialog>([](QPrintDialog *dialog) {
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        dialog->reject();
    });
    EXPECT_FALSE(choose_printer(request));
    EXPECT_EQ(request.flags & PD_PAGENUMS, 0u);
    EXPECT_TRUE(request.printer_name.isEmpty());
}

TEST(CommonDialogsTest, HooksAnswerInPlaceOfTheDialogs) {
    static int asked = 0;
    // The counter is static so that the hooks can use it without capturing it. It is reset because
    // a repeated run of the test would find the old count.
    asked = 0;
    // Each setter returns the hook it replaces, which is kept to be put back at the end.
    FileDialogHook old_file =
        set_file_dialog_hook([](const FileDialogRequest &request, FileDialogAnswer &answer) {
            ++asked;
            answer.paths = {request.folder + "/chosen.png"};
            // Returning the request's own save flag shows that the request reached the hook: the
            // true result below comes from setting it.
            return request.save;
        });
    ColourDialogHook old_colour = set_colour_dialog_hook([](WindowHandle, ColorRef &c) {
        ++asked;
        c = RGB(0, 0, 255);
        return true;
    });
    FontDialogHook old_font = set_font_dialog_hook([](WindowHandle, std::uint32_t, FontChoice &) {
        ++asked;
        return false;
    });
    PrintDialogHook old_print = set_print_dialog_hook([](PrintRequest &r) {
        ++asked;
        r.printer_name = "PDF";
        return true;
    });
    FileDialogRequest request;
    request.folder = "/pages";
    request.save = true;
    FileDialogAnswer answer;
    EXPECT_TRUE(run_file_dialog(request, answer));
    EXPECT_EQ(answer.paths, std::vector<QString>{"/pages/chosen.png"});
    ColorRef colour = 0;
    EXPECT_TRUE(choose_colour(0, colour));
    EXPECT_EQ(colour, RGB(0, 0, 255));
    FontChoice font;
    // A hook's false is passed on as if the user had cancelled.
    EXPECT_FALSE(choose_font(0, 0, font));
    PrintRequest print;
    EXPECT_TRUE(choose_printer(print));
    EXPECT_EQ(print.printer_name, "PDF");
    // One call for each of the four hooks, so each dialog function asked its hook exactly once.
    EXPECT_EQ(asked, 4);
    // Putting the old hook back returns the one the test installed, so the result cannot be null.
    EXPECT_NE(set_file_dialog_hook(old_file), nullptr);
    set_colour_dialog_hook(old_colour);
    set_font_dialog_hook(old_font);
    set_print_dialog_hook(old_print);
}

} // namespace
