// The system information built-ins, the fixed answers, and the shared rotation and display
// depth services, as scripts and the image objects see them.
#include "builtins_test_support.h"

#include "builtins/stubs/fixed_answer_builtins.h"
#include "builtins/system/system_info_builtins.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "fields/attach_table.h"
#include "image/imaging_environment.h"
#include "image/rotated_bounds.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSysInfo>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SystemInfoBuiltins : public BuiltinsTest {
protected:
    // Reads the result as text; tests that expect a whole number use int_of on a variable of their
    // own.
    std::string answer(const std::string &call) {
        script("si_r = " + call);
        return text_of("si_r");
    }
};

TEST_F(SystemInfoBuiltins, MetricsByNameExactFirst) {
    script("si_check = w_system_metrics \"SM_CYMENUCHECK\"\n"
           "si_screen = w_system_metrics \"x SM_CXSCREEN y\"\n"
           "si_host = w_system_metrics \"COMPUTER_NAME\"\n"
           "si_menu_in_text = w_system_metrics \"the SM_CYMENUCHECK height\"\n"
           "si_network = w_system_metrics \"SM_NETWORK\"");
    EXPECT_EQ(int_of("si_check"), QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
    EXPECT_EQ(int_of("si_screen"), QGuiApplication::primaryScreen()->size().width());
    EXPECT_EQ(text_of("si_host"), QSysInfo::machineHostName().toStdString());
    // Within a longer text the first metric of the search order that occurs decides.
    EXPECT_EQ(int_of("si_menu_in_text"), *SystemMetricByName("SM_CYMENU"));
    // The result depends on the machine running the test, so either answer passes.
    EXPECT_TRUE(text_of("si_network") == "yes" || text_of("si_network") == "no");
    EXPECT_EQ(answer("w_system_metrics \"xyz\""), "unknown");
    EXPECT_EQ(answer("w_system_metrics 5"), "unknown");
    EXPECT_EQ(answer("w_system_metrics \"OPERATING_SYSTEM\""), OperatingSystemName(OsVersionClass));
}

TEST_F(SystemInfoBuiltins, TheRecordHoldsEachEntryOnce) {
    // The built-in is called directly, not through a script, so the test holds the returned record
    // itself and has to free it at the end.
    Symbol *info = bi_w_system_info();
    EXPECT_STREQ(value_text(info), "yes");
    for (const char *name : {"SM_CXSIZEFRAME", "SM_CXSMICON", "SM_CMETRICS", "COMPUTER_NAME",
                             "NUM_COLORS", "OPERATING_SYSTEM", "MAIL_INSTALLED"})
        EXPECT_EQ(count_slots(info, name), 1) << name;
    EXPECT_EQ(value_int(slot_value(info, "SM_CMETRICS")), 76);
    // The pattern counts the slots that begin with SM_, SM_CMETRICS among them. That slot's value
    // of 76 is a metric of its own and not the number of entries.
    EXPECT_EQ(count_slots(info, "SM_*"), 70);
    free_value(info);
}

TEST_F(SystemInfoBuiltins, HelpFileFolderAndFocus) {
    CMerowndApp &app = TestApplicationObject();
    // The application object is shared with other tests, so its help path is saved here and put
    // back after the checks. The refused calls differ: an empty path answers no, a number unknown.
    const std::string saved_help = app.help_path;
    EXPECT_EQ(answer("w_sethelp \"/docs/help.chm\""), "yes");
    EXPECT_EQ(app.help_path, "/docs/help.chm");
    EXPECT_EQ(answer("w_sethelp \"\""), "no");
    EXPECT_EQ(answer("w_sethelp 3"), "unknown");
    app.help_path = saved_help;

    testing_support::TempFolder folder("set_directory");
    const std::string before = std::filesystem::current_path().string();
    // On success the answer is the folder that was current before the change, not yes; a folder
    // that doesn't exist answers no.
    EXPECT_EQ(answer("SetDirectory \"" + folder.path().string() + "\""), before);
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
    EXPECT_EQ(answer("SetDirectory \"" + folder.file("none") + "\""), "no");
    // The working folder belongs to the whole process. It is put back here, before the temporary
    // folder it points to is removed at the end of the test.
    std::filesystem::current_path(before);

    Symbol *stray = fresh_object("si_stray");
    EXPECT_EQ(answer(std::string("w_setfocus ") + get_symbol_name(stray)), "unknown");
}

TEST_F(SystemInfoBuiltins, TheFrameShowsTheMetricsItAnswers) {
    // A page larger than its view, which scrolls.
    CPR_WIN *page = open_page("si_page", "remember si_page, \"x_scrollbar\", yes\n"
                                         "remember si_page, \"y_scrollbar\", yes\n"
                                         "remember si_page, \"page_width\", 1200\n"
                                         "remember si_page, \"page_depth\", 900\n");
    ASSERT_NE(page, nullptr);
    auto *frame = qobject_cast<QMainWindow *>(page->view->window());
    ASSERT_NE(frame, nullptr);
    // A frame menu of one item, as the frames build them from the window's menu.
    if (!frame->menuWidget()) frame->setMenuBar(new QMenuBar);
    QMenuBar *menu = qobject_cast<QMenuBar *>(frame->menuWidget());
    ASSERT_NE(menu, nullptr);
    // The bar needs an item so that it is laid out with a height worth measuring.
    if (menu->actions().isEmpty()) menu->addAction(QStringLiteral("File"));
    frame->show();
    // Lets the pending show and layout events run; sizes read before that could still be those of
    // an unlaid frame.
    QApplication::processEvents();
    const QImage grab = frame->grab().toImage();
    ASSERT_FALSE(grab.isNull());
    // The picture is written to disk only when this variable names a folder; the checks below use
    // the image in memory either way.
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        grab.save(QString("%1/system_metrics_frame.png").arg(dir));
    QScrollBar *vertical = nullptr;
    for (QScrollBar *bar : frame->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Vertical && bar->isVisible()) vertical = bar;
    // The page is 900 deep so that a vertical bar is needed. Without a visible one there is no
    // width to compare, so the test stops here.
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(*SystemMetricByName("SM_CXVSCROLL"), vertical->width());
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(*SystemMetricByName("SM_CYMENU"), menu->height());
    // In the picture: the rows at the frame's right edge above its workspace's colour.
    const int x = grab.width() - 4;
    const QRgb workspace = grab.pixel(x, grab.height() - 4);
    int rows = 0;
    // Counts down from the top edge until the workspace's colour appears, which makes rows the
    // height of the menu as drawn. The height bound ends the loop if the colour never turns up.
    while (rows < grab.height() && grab.pixel(x, rows) != workspace)
        ++rows;
    EXPECT_EQ(*SystemMetricByName("SM_CYMENU"), rows);
}

TEST_F(SystemInfoBuiltins, TheIndexOfAnItemByItsBeginning) {
    Symbol *object = fresh_object("si_fruit");
    const std::string name = get_symbol_name(object);
    QListWidget list;
    list.addItems({"Banana", "Apple", "apricot", "Cherry"});
    CPR_FIELD field;
    field.type = FIELD_LIST;
    field.control = &list;
    field.objectNumber = object->number;
    ASSERT_EQ(AttachFieldToObject(&field, object->number), 1);
    // The index counts from 1 and case is ignored: "app" finds Apple at 2 and passes over apricot,
    // while "APR" finds apricot at 3. A beginning that no item has, or a number as the text, gives
    // unknown.
    struct Case {
        std::string text, answer;
    } cases[] = {{"\"app\"", "2"},
                 {"\"APR\"", "3"},
                 {"\"ch\"", "4"},
                 {"\"kiwi\"", "unknown"},
                 {"3", "unknown"}};
    for (const Case &c : cases) {
        script("si_index = w_get_index " + name + ", " + c.text);
        // A found index is an integer and a miss is a text, so both are turned into strings before
        // they are compared.
        const std::string got = value_type(find_variable("si_index")) == TYPE_INT
                                    ? std::to_string(int_of("si_index"))
                                    : text_of("si_index");
        EXPECT_EQ(got, c.answer) << c.text;
    }
    // The binding and the list stay as they were; changing the field's type alone is enough to
    // make the answer unknown.
    field.type = FIELD_TEXT;
    EXPECT_EQ(answer("w_get_index " + name + ", \"app\""), "unknown");
    field.control = nullptr;
    // The field is a local that the attach table refers to, so it must be detached before it goes
    // out of scope.
    DetachFieldFromAll(&field);
    Symbol *unbound = fresh_object("si_unbound");
    EXPECT_EQ(answer(std::string("w_get_index ") + get_symbol_name(unbound) + ", \"app\""),
              "unknown");
}

TEST_F(SystemInfoBuiltins, FixedAnswers) {
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"db_open 1", "ODBC excluded"},
        {"db_is_active", "ODBC excluded"},
        {"db_select 1, 2, 3, 4", "ODBC excluded"},
        {"reportSend 1, 2", "ODBC excluded. Report cannot be generated"},
        {"can_save_ole 1, 2", "unknown"},
        {"can_paste_ole 1", "no"},
        {"to_server 1, 2, 3", "yes"},
        {"from_client_quit", "yes"},
        {"set_ole_filename 1, 2, 3", "unknown"},
        {"w_openmenu2 1, 2", "yes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
    EXPECT_STREQ(OperatingSystemName(1024), "Microsoft Windows XP");
    // Codes 1 and 3 share one name, so a name can't be turned back into a single code.
    EXPECT_STREQ(OperatingSystemName(1), "Microsoft Windows 32s");
    EXPECT_STREQ(OperatingSystemName(3), "Microsoft Windows 32s");
}

TEST(SharedServices, RotationAndDisplayDepth) {
    // With angle 0 the left and top stay, while right and bottom each grow by one: the input
    // counts its last column and row as inside, and the result ends just past them.
    ImgRect r{10, 20, 30, 40};
    RotatedRectBounds(20.0f, 30.0f, r, 0);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 31);
    EXPECT_EQ(r.bottom, 41);
    // From 0 to 9 and 0 to 19, both ends included, the rectangle is 10 wide and 20 high. A quarter
    // turn about its middle swaps that to 20 wide and 10 high, so right - left gives the full
    // width.
    ImgRect q{0, 0, 9, 19};
    RotatedRectBounds(5.0f, 10.0f, q, 90);
    EXPECT_EQ(q.right - q.left, 20);
    EXPECT_EQ(q.bottom - q.top, 10);
    EXPECT_FALSE(TestDisplayBitDepth(2));
    EXPECT_TRUE(TestDisplayBitDepth(1));
    EXPECT_FALSE(TestDisplayBitDepth(12));
    EXPECT_TRUE(TestDisplayBitDepth(24));
}

} // namespace
