#include "platform/gui/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs act on the dialog of type T once it is up; a dialog that never comes fails the test
// when its run returns.
template <typename T> void when_dialog_up(std::function<void(T *)> act) {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<T *>(w); dialog && dialog->isVisible()) {
                poll->deleteLater();
                poll->stop();
                act(dialog);
                return;
            }
    });
    poll->start(10);
}

TEST(CommonDialogsTest, FilterTextsBecomeNameFilters) {
    EXPECT_EQ(name_filters_of("Pictures (png, jpg)|*.png;*.jpg|All Files(*.*)|*.*||"),
              (QStringList{"Pictures (png, jpg) (*.png *.jpg)", "All Files(*.*) (*.*)"}));
    EXPECT_EQ(name_filters_of(""), QStringList{});
    EXPECT_EQ(name_filters_of("Text|*.txt||ignored|*.x"), QStringList{"Text (*.txt)"});
}

TEST(CommonDialogsTest, OpenDialogAnswersTheChosenFileAndItsFolder) {
    QTemporaryDir folder;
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
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogAnswer answer;
    ASSERT_TRUE(run_file_dialog(request, answer));
    EXPECT_EQ(title_seen, "Select File");
    ASSERT_EQ(answer.paths.size(), 1u);
    EXPECT_EQ(answer.paths[0], folder.filePath("site.txt"));
    EXPECT_EQ(answer.folder, QDir(folder.path()).absolutePath());

    when_dialog_up<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    FileDialogAnswer cancelled;
    EXPECT_FALSE(run_file_dialog(request, cancelled));
    EXPECT_TRUE(cancelled.paths.empty());
}

TEST(CommonDialogsTest, ColourAndFontDialogsAnswerTheChoice) {
    ColorRef colour = RGB(1, 2, 3);
    when_dialog_up<QColorDialog>([](QColorDialog *dialog) {
        EXPECT_EQ(dialog->currentColor(), QColor(1, 2, 3));
        dialog->setCurrentColor(QColor(200, 100, 50));
        dialog->accept();
    });
    ASSERT_TRUE(choose_colour(0, colour));
    EXPECT_EQ(colour, RGB(200, 100, 50));

    FontChoice choice;
    when_dialog_up<QFontDialog>([](QFontDialog *dialog) {
        QFont font("Liberation Serif");
        font.setPointSize(12);
        font.setBold(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    ASSERT_TRUE(choose_font(0, CF_SCREENFONTS | CF_EFFECTS, choice));
    EXPECT_TRUE(choice.has_font);
    EXPECT_EQ(choice.point_size_tenths, 120);
    EXPECT_EQ(choice.font.lfHeight, -16);
    EXPECT_EQ(choice.font.lfWeight, FW_BOLD);
    EXPECT_STREQ(choice.font.lfFaceName, "Liberation Serif");

    when_dialog_up<QColorDialog>([](QColorDialog *dialog) { dialog->reject(); });
    colour = RGB(9, 9, 9);
    EXPECT_FALSE(choose_colour(0, colour));
    EXPECT_EQ(colour, RGB(9, 9, 9));
}

TEST(CommonDialogsTest, PrintDialogCancelledChangesNothing) {
    PrintRequest request;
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
    asked = 0;
    FileDialogHook old_file =
        set_file_dialog_hook([](const FileDialogRequest &request, FileDialogAnswer &answer) {
            ++asked;
            answer.paths = {request.folder + "/chosen.png"};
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
    EXPECT_FALSE(choose_font(0, 0, font));
    PrintRequest print;
    EXPECT_TRUE(choose_printer(print));
    EXPECT_EQ(print.printer_name, "PDF");
    EXPECT_EQ(asked, 4);
    EXPECT_NE(set_file_dialog_hook(old_file), nullptr);
    set_colour_dialog_hook(old_colour);
    set_font_dialog_hook(old_font);
    set_print_dialog_hook(old_print);
}

} // namespace
