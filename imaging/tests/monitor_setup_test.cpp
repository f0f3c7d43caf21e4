// "Monitor Setup" as a user drives it: the gamma and level bars through keys and clicks, the
// cells it paints, the model list, and what OK and Cancel leave behind.
#include "colour_dialogs/gamma_tune_dlg.h"
#include "colour_dialogs/monitor_setup.h"

#include "colour/colour_tune.h"
#include "platform/base/whole_file.h"
#include "platform/base/windows_folder.h"
#include "platform/gui/message_box.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char *two_models =
    "[Models]\nWide=0.64,0.33,0.3,0.6,0.15,0.06\nNarrow=0.6,0.35,0.29,0.61,0.14,0.07\n";

class MonitorSetup : public testing::Test {
protected:
    MonitorSetup() {
        platform_set_windows_folder(folder.path().string());
        ColorTune() = ColorTuneState{};
    }
    ~MonitorSetup() override { platform_set_windows_folder(""); }
    void write_profile(const std::string &text) {
        std::ofstream(folder.file("colortun.ini"), std::ios::binary) << text;
    }
    std::string read(const std::string &name) {
        std::string bytes;
        read_file_whole(folder.file(name), bytes);
        return bytes;
    }
    testing_support::TempFolder folder{"monitor_setup"};
};

template <class Control> Control *control(QWidget *dialog, int id) {
    return dialog->findChild<Control *>(QString::number(id));
}

QString text_of(QWidget *dialog, int id) {
    return control<QLabel>(dialog, id)->text();
}

std::array<int, 4> shown_levels(QWidget *dialog) {
    std::array<int, 4> levels{};
    for (int k = 0; k < 4; ++k)
        levels[std::size_t(k)] = text_of(dialog, FIRST_LEVEL_TEXT_ID + k).toInt();
    return levels;
}

void press(QScrollBar *bar, Qt::Key key) {
    QTest::keyClick(bar, key);
}

// Clicks a part of the bar: an arrow (a line step) or the groove beside the thumb (a page).
void click(QScrollBar *bar, QStyle::SubControl part, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect area = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
        ASSERT_FALSE(area.isEmpty()) << part;
        QTest::mouseClick(bar, Qt::LeftButton, {}, area.center());
    }
}

constexpr QStyle::SubControl line_left = QStyle::SC_ScrollBarSubLine;
constexpr QStyle::SubControl line_right = QStyle::SC_ScrollBarAddLine;
constexpr QStyle::SubControl page_left = QStyle::SC_ScrollBarSubPage;
constexpr QStyle::SubControl page_right = QStyle::SC_ScrollBarAddPage;

// Runs the modal dialog and lets `drive` act on it once it is open.
int run_driven(const std::function<void(QWidget *)> &drive) {
    QTimer::singleShot(0, [drive] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        drive(dialog);
    });
    return RunMonitorSetup(nullptr);
}

TEST_F(MonitorSetup, TheGammaBarSetsTheLevelsAndLeavesTheLevelThumbs) {
    write_profile(two_models);
    CGammaTuneDlg dialog(nullptr);
    dialog.show();
    QScrollBar *gamma = control<QScrollBar>(&dialog, GAMMA_BAR_ID);
    QScrollBar *level0 = control<QScrollBar>(&dialog, FIRST_LEVEL_BAR_ID);
    EXPECT_EQ(gamma->value(), 132);
    EXPECT_EQ(text_of(&dialog, GAMMA_TEXT_ID), "2.1976");
    EXPECT_EQ(shown_levels(&dialog), (std::array<int, 4>{77, 125, 145, 213}));
    EXPECT_EQ(level0->value(), 77);

    struct Case {
        std::function<void()> move;
        int position;
        const char *gamma;
        std::array<int, 4> levels;
    } cases[] = {
        {[&] { press(gamma, Qt::Key_Home); }, 0, "0.8000", {9, 35, 53, 154}},
        {[&] { press(gamma, Qt::Key_End); }, 255, "3.5000", {119, 162, 178, 227}},
        {[&] {
             press(gamma, Qt::Key_Home), click(gamma, page_right, 8), click(gamma, line_right, 4);
         },
         132,
         "2.1976",
         {75, 124, 144, 212}},
    };
    for (const Case &c : cases) {
        c.move();
        EXPECT_EQ(gamma->value(), c.position);
        EXPECT_EQ(ColorTune().gammaPosition, c.position);
        EXPECT_EQ(text_of(&dialog, GAMMA_TEXT_ID), c.gamma) << c.position;
        EXPECT_EQ(shown_levels(&dialog), c.levels) << c.position;
        EXPECT_EQ(ColorTune().levels, (std::array<std::int32_t, 4>{c.levels[0], c.levels[1],
                                                                   c.levels[2], c.levels[3]}));
        EXPECT_EQ(level0->value(), 77) << "the level thumbs stay";
    }

    // Page steps are held to the range.
    press(gamma, Qt::Key_End);
    click(gamma, line_left, 5);
    EXPECT_EQ(gamma->value(), 250);
    click(gamma, page_right);
    EXPECT_EQ(gamma->value(), 255);
    click(gamma, line_right);
    EXPECT_EQ(gamma->value(), 255);
    press(gamma, Qt::Key_Home);
    click(gamma, line_right, 10);
    EXPECT_EQ(gamma->value(), 10);
    click(gamma, page_left);
    EXPECT_EQ(gamma->value(), 0);
    EXPECT_EQ(shown_levels(&dialog), (std::array<int, 4>{9, 35, 53, 154}));

    // A click on a level bar's arrow steps from the level shown, where its thumb moves too.
    click(level0, line_right);
    EXPECT_EQ(ColorTune().levels[0], 10);
    EXPECT_EQ(level0->value(), 10);
    EXPECT_EQ(text_of(&dialog, FIRST_LEVEL_TEXT_ID), "10");
    click(gamma, line_right);
    EXPECT_EQ(gamma->value(), 1);
    EXPECT_EQ(text_of(&dialog, GAMMA_TEXT_ID), "0.8106");
}

TEST_F(MonitorSetup, ThePaintedCellsHoldTheGreyAndThePatternBits) {
    write_profile(two_models);
    CGammaTuneDlg dialog(nullptr);
    dialog.show();
    const QImage picture = dialog.grab().toImage();
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/monitor_setup.png").arg(folder));
    const std::array<int, 4> grey = {77, 125, 145, 213};
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j < 9; ++j) {
            const QRect cell = dialog.CellRect(row, j);
            ASSERT_FALSE(cell.isEmpty());
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    const QRgb pixel = picture.pixel(cell.left() + x, cell.top() + y);
                    QRgb wanted;
                    if (j % 2 == 0) {
                        wanted = qRgb(grey[std::size_t(row)], grey[std::size_t(row)],
                                      grey[std::size_t(row)]);
                    } else {
                        const bool white =
                            DitherPattern(row)[std::size_t(y % 8)] & (0x80 >> (x % 8));
                        wanted = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                    }
                    ASSERT_EQ(qRed(pixel), qRed(wanted)) << row << " " << j << " " << x << "," << y;
                    ASSERT_EQ(qGreen(pixel), qGreen(wanted)) << row << " " << j;
                }
        }
    // Pattern 2 is a checkerboard.
    const QRect cell = dialog.CellRect(2, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qRed(picture.pixel(cell.left() + x, cell.top() + y)),
                      (x + y) % 2 == 0 ? 255 : 0);
    EXPECT_EQ(dialog.windowTitle(), "Monitor Setup");
}

TEST_F(MonitorSetup, TheListShowsTheModelsAndTheNameFollowsAChoice) {
    write_profile(std::string(two_models) + "[Monitor]\nLastSelection=70 120 140 210 100 1\n");
    CGammaTuneDlg dialog(nullptr);
    dialog.show();
    auto *list = control<QListWidget>(&dialog, MODEL_LIST_ID);
    auto *name = control<QLineEdit>(&dialog, MODEL_NAME_ID);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Wide");
    EXPECT_EQ(list->item(1)->text(), "Narrow");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(name->text(), "Wide") << "the name follows only a choice of the user";
    EXPECT_EQ(shown_levels(&dialog), (std::array<int, 4>{70, 120, 140, 210}));
    EXPECT_EQ(control<QScrollBar>(&dialog, GAMMA_BAR_ID)->value(), 100);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(name->text(), "Narrow") << "a click on the selected entry chooses it";
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.6);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(name->text(), "Wide");
    EXPECT_EQ(ColorTune().selectedModel, 0);
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.64);
}

TEST_F(MonitorSetup, OkKeepsTheSettingsAndMakesTheChosenModelCurrent) {
    write_profile(two_models);
    const int result = run_driven([](QWidget *dialog) {
        auto *list = control<QListWidget>(dialog, MODEL_LIST_ID);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        click(control<QScrollBar>(dialog, FIRST_LEVEL_BAR_ID + 3), line_left, 3);
        QTest::mouseClick(control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(result, 1);
    const std::vector<std::uint8_t> table = GammaTableBytes({77, 125, 145, 210});
    EXPECT_TRUE(read("gammalut.tbl") ==
                std::string(reinterpret_cast<const char *>(table.data()), table.size()));
    EXPECT_NE(read("colortun.ini").find("LastSelection=77 125 145 210 132 1"), std::string::npos)
        << read("colortun.ini");
    // The chosen model stays in force, not the built-in chromaticities.
    EXPECT_EQ(ColorTune().selectedModel, 1);
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.6);
    EXPECT_DOUBLE_EQ(GetMonitorBlueY(), 0.07);
}

TEST_F(MonitorSetup, CancelPutsBackWhatTheDialogStartedWith) {
    write_profile(two_models);
    ApplyColorTuneSelection();
    const std::string stored = read("colortun.ini");
    const int result = run_driven([](QWidget *dialog) {
        auto *list = control<QListWidget>(dialog, MODEL_LIST_ID);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        press(control<QScrollBar>(dialog, GAMMA_BAR_ID), Qt::Key_Home);
        QTest::mouseClick(control<QPushButton>(dialog, 2), Qt::LeftButton);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read("colortun.ini"), stored) << "Cancel writes nothing";
    EXPECT_TRUE(read("gammalut.tbl").empty());
    EXPECT_EQ(ColorTune().selectedModel, 0);
    EXPECT_EQ(ColorTune().gammaPosition, 132);
    EXPECT_EQ(ColorTune().levels, (std::array<std::int32_t, 4>{77, 125, 145, 213}));
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.64);
}

TEST_F(MonitorSetup, WithNoModelsOkStillWritesBothFiles) {
    write_profile("[Models]\n");
    const int result = run_driven([](QWidget *dialog) {
        EXPECT_EQ(control<QListWidget>(dialog, MODEL_LIST_ID)->count(), 0);
        EXPECT_TRUE(control<QLineEdit>(dialog, MODEL_NAME_ID)->text().isEmpty());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(read("gammalut.tbl").size(), GAMMA_TABLE_FILE_SIZE);
    EXPECT_NE(read("colortun.ini").find("LastSelection=77 125 145 213 132 0"), std::string::npos);
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.625) << "no model: the built-in chromaticities";
}

std::vector<std::string> asked_topics;
bool record_topic(const std::string &topic) {
    asked_topics.push_back(topic);
    return true;
}

TEST_F(MonitorSetup, HelpAsksForTheMonitorTopic) {
    SetMonitorHelpOpener(record_topic);
    asked_topics.clear();
    CGammaTuneDlg dialog(nullptr);
    dialog.show();
    QTest::mouseClick(control<QPushButton>(&dialog, HELP_BUTTON_ID), Qt::LeftButton);
    SetMonitorHelpOpener(nullptr);
    EXPECT_EQ(asked_topics, std::vector<std::string>{"Adjusting your PC monitor"});
    EXPECT_TRUE(dialog.isVisible());
}

std::vector<std::string> shown_messages;
int record_message(WindowHandle, const char *text, const char *caption, std::uint32_t) {
    shown_messages.push_back(std::string(caption) + ": " + text);
    return 1;
}

TEST_F(MonitorSetup, WithoutASettingsFolderTheUserIsToldAndNothingIsWritten) {
    platform_set_windows_folder("");
    shown_messages.clear();
    const MessageBoxHook previous = set_message_box_hook(record_message);
    CGammaTuneDlg dialog(nullptr);
    dialog.show();
    QTest::mouseClick(control<QPushButton>(&dialog, 1), Qt::LeftButton);
    set_message_box_hook(previous);
    EXPECT_EQ(shown_messages, (std::vector<std::string>{"Error: GetWindowsDirectory Error",
                                                        "Error: GetWindowsDirectory Error"}));
    EXPECT_TRUE(dialog.isVisible()) << "OK that could not keep the settings leaves it open";
    EXPECT_EQ(control<QListWidget>(&dialog, MODEL_LIST_ID)->count(), 0);
}

} // namespace
