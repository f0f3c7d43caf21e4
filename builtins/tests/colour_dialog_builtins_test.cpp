// "w_opencolor" and "monitor_setup_dlg" from a script: what they answer, where the picker
// opens, and the dialogs driven as a user would.
#include "builtins_test_support.h"

#include "colour_dialogs/dlg_color.h"
#include "platform/base/windows_folder.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace {

class ColourDialogBuiltins : public BuiltinsTest {
protected:
    // An open canvas window's object name for script text.
    std::string open_canvas() {
        Symbol *object = fresh_object("cdb");
        put_slot(object, "type", make_char("canvas"));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(300));
        put_slot(object, "depth", make_int(200));
        const std::string name = get_symbol_name(object);
        script("cdb_open = w_open " + name);
        return name;
    }
    // Acts on the modal dialog once it runs.
    static void when_modal(const std::function<void(QWidget *)> &drive) {
        QTimer::singleShot(0, [drive] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "no modal dialog runs";
                return;
            }
            drive(dialog);
            // A dialog the drive could not end would hold the test for ever.
            if (auto *still = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the dialog stayed open";
                still->reject();
            }
        });
    }
    // A dialog button named by its dialog id.
    static void click_button(QWidget *dialog, const char *id) {
        auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void type_into_picker(QWidget *dialog, const char *typed, Qt::Key end) {
        auto *edit = dialog->findChild<QLineEdit *>(QString::number(PICKER_TEXT_ID));
        ASSERT_NE(edit, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, end);
    }
};

TEST_F(ColourDialogBuiltins, ThePickerAnswersTheChosenColourOrNo) {
    const std::string win = open_canvas();
    QPoint opened_at;
    when_modal([&](QWidget *dialog) {
        opened_at = dialog->pos();
        type_into_picker(dialog, "#ff0000", Qt::Key_Return);
    });
    script("cdb_c = w_opencolor " + win + ", \"#336699\", \"100 50\"");
    EXPECT_EQ(text_of("cdb_c"), "#ff0000");
    // The window's corner moved by the position text, under the picker's own anchor rule.
    EXPECT_EQ(opened_at, QPoint(99, 51));

    when_modal([](QWidget *dialog) { type_into_picker(dialog, "12", Qt::Key_Escape); });
    script("cdb_c = w_opencolor " + win + ", \"#336699\", yes");
    EXPECT_EQ(text_of("cdb_c"), "no") << "cancelled";
}

TEST_F(ColourDialogBuiltins, NoPickerOpensForAWrongColourOrTarget) {
    const std::string win = open_canvas();
    Symbol *stray = fresh_object("cdb_stray");
    const std::string cases[] = {
        "cdb_c = w_opencolor " + win + ", 12, \"1 1\"",
        "cdb_c = w_opencolor " + win + ", yes, \"1 1\"",
        std::string("cdb_c = w_opencolor ") + get_symbol_name(stray) + ", \"#336699\", \"1 1\"",
    };
    for (const std::string &line : cases) {
        script(line);
        EXPECT_EQ(text_of("cdb_c"), "unknown") << line;
    }
}

TEST_F(ColourDialogBuiltins, MonitorSetupAnswersHowItWasClosed) {
    // The dialog keeps its files in the system folder, here a folder of the test's own.
    testing_support::TempFolder folder{"monitor_setup_builtin"};
    platform_set_windows_folder(folder.path().string());
    const std::string win = open_canvas();
    when_modal([](QWidget *dialog) { click_button(dialog, "2"); }); // Cancel
    script("cdb_m = monitor_setup_dlg " + win + ", 0, 0");
    EXPECT_EQ(text_of("cdb_m"), "no");
    when_modal([](QWidget *dialog) { click_button(dialog, "1"); }); // OK
    script("cdb_m = monitor_setup_dlg " + win + ", 0, 0");
    EXPECT_EQ(text_of("cdb_m"), "yes");
    Symbol *stray = fresh_object("cdb_none");
    script(std::string("cdb_m = monitor_setup_dlg ") + get_symbol_name(stray) + ", 0, 0");
    EXPECT_EQ(text_of("cdb_m"), "no") << "no open window";
    platform_set_windows_folder("");
}

} // namespace
