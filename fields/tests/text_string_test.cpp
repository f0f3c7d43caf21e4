/*
 * Drives a `CTextString` editor with key, mouse and window messages and checks how its widget
 * grows, which edges it stores in the `GpkList` and when it calls the window's script procedure.
 * The fixture ties a 400 by 300 view and the list to the window, and `open_editor` then creates
 * the editor, records it in `list.edit_control` and gives it the focus. The tests work on
 * `edit_widget`, which becomes null by itself when the widget is deleted.
 */
#include "field_test_support.h"

#include "fields/text_string.h"
#include "records/gpk_records.h"
#include "records/window_record.h"

#include "app/id_pools.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

class TextStrings : public FieldWindowTest {
protected:
    void SetUp() override {
        FieldWindowTest::SetUp();
        ResetIdPools();
        // Static, so the class is registered once per process although SetUp runs before each
        // test.
        static bool registered = RegisterWindowClass("ts_view", DefWindowProc);
        (void)registered;
        view = std::make_unique<QWidget>();
        view->resize(400, 300);
        attach_window(view.get(), "ts_view");
        window->view = view.get();
        window->gpkList = &list;
        // The same corner as the default rectangle of `open_editor`, so right and bottom can be
        // checked as corner plus size.
        list.edit_left = 20;
        list.edit_top = 30;
    }
    void TearDown() override {
        editor.reset();
        // Deleting the widget also updates an object being edited, so it happens while the window
        // still has its list and view. If a test has deleted it already, the pointer is null and
        // this does nothing.
        delete edit_widget.data();
        window->gpkList = nullptr;
        window->view = nullptr;
        view.reset();
        FieldWindowTest::TearDown();
    }
    void open_editor(QRect rect = QRect(20, 30, 10, 20)) {
        auto *made = new CTextString(window);
        ASSERT_TRUE(made->Create(rect, view.get()));
        edit_widget = made->widget();
        list.edit_control = made;
        view->show();
        QApplication::setActiveWindow(view.get());
        // The widget gets the keyboard focus only in an active window, so activation is awaited
        // before `setFocus`.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        edit_widget->setFocus();
    }
    QFontMetrics metrics() const { return QFontMetrics(edit_widget->font()); }
    // With a font height of 15 and no leading, two lines give 2 * 15 + 3 = 33. The widget itself
    // is one pixel taller than this, while `edit_bottom` is the top plus exactly this value.
    int line_height(int lines) const {
        return lines * (metrics().height() + metrics().leading()) + 3;
    }

    std::unique_ptr<QWidget> view;
    std::unique_ptr<CTextString> editor;
    QPointer<QWidget> edit_widget;
    GpkList list;
};

TEST_F(TextStrings, ANewTextGrowsWithItsCharactersAndLines) {
    open_editor();
    QTest::keyClicks(edit_widget, "abc");
    // Beyond the text there is room for one character of the font's greatest width.
    const int width = metrics().horizontalAdvance("abc") + metrics().maxWidth();
    EXPECT_EQ(edit_widget->width(), width);
    EXPECT_EQ(list.edit_right, list.edit_left + width);
    EXPECT_EQ(edit_widget->height(), line_height(1) + 1);
    EXPECT_EQ(list.edit_bottom, list.edit_top + line_height(1));

    QTest::keyClick(edit_widget, Qt::Key_Return);
    EXPECT_EQ(edit_widget->height(), line_height(2) + 1) << "one line taller at once";
    EXPECT_EQ(list.edit_bottom, list.edit_top + line_height(2));

    SendMessage(handle_of(edit_widget), WM_CHAR, 0x7F, 1);
    EXPECT_EQ(GetWindowText(handle_of(edit_widget)), "abc\r\n") << "DEL does nothing";
    QTest::keyClicks(edit_widget, "de");
    QImage picture = view->grab().toImage();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/text_string_typed.png").arg(dir));
    // The first two remove "e" and "d", the third the line break, which leaves "abc" on one line.
    QTest::keyClick(edit_widget, Qt::Key_Backspace);
    QTest::keyClick(edit_widget, Qt::Key_Backspace);
    QTest::keyClick(edit_widget, Qt::Key_Backspace);
    EXPECT_EQ(edit_widget->height(), line_height(1) + 1) << "Backspace fits too";
}

TEST_F(TextStrings, ANewTextStopsAtTheEdgeOfANarrowPage) {
    // The editor starts at x 20, so about 100 pixels are left for a text that needs more. The tall
    // page keeps the height from being the limit.
    window->pageWidth = 120;
    window->pageHeight = 1000;
    open_editor();
    QTest::keyClicks(edit_widget, "a rather long line of text that passes the page");
    EXPECT_LE(edit_widget->geometry().right(), 120);
    EXPECT_GT(edit_widget->width(), 50);
}

TEST_F(TextStrings, AnEditedObjectKeepsItsWidthAndFollowsTheHeight) {
    GpkObject object;
    object.y = 30;
    object.h = 20;
    object.padding = 2;
    // Set before the editor opens, since opening it is what hides the object.
    list.edit_object = &object;
    open_editor(QRect(20, 30, 150, 20));
    EXPECT_EQ(object.hidden, 1) << "hidden while edited";
    const int width = edit_widget->width();
    QTest::keyClicks(edit_widget, "abc");
    EXPECT_EQ(edit_widget->width(), width);
    EXPECT_EQ(object.h, line_height(1) + 4) << "with the padding above and below";
    QTest::keyClick(edit_widget, Qt::Key_Return);
    EXPECT_EQ(object.h, line_height(2));
    EXPECT_EQ(edit_widget->width(), width);
    delete edit_widget.data();
    EXPECT_EQ(object.hidden, 0) << "shown again with the editor gone";
    // The object lives on this test's stack and TearDown runs later, so the list must not keep its
    // address.
    list.edit_object = nullptr;
}

TEST_F(TextStrings, SelectionChangesAreReportedOncePerChange) {
    define_procedure("ts_edit", "begin\nts_calls = ts_calls + 1\nts_what = v\nend");
    set_variable("ts_calls", TYPE_INT, 0, 0, nullptr);
    window->editProc = engine_text_copy("ts_edit");
    open_editor();
    QTest::keyClicks(edit_widget, "hello");
    const int after_typing = value_int(find_variable("ts_calls"));
    EXPECT_EQ(after_typing, 1) << "typing made undo possible once";
    // The call comes when the selection turns from empty to not empty or back. 0 to 2 counts, 0 to
    // 4 and the shift click only resize it, and 1 to 1 empties it and counts again.
    SendMessage(handle_of(edit_widget), EM_SETSEL, 0, 2);
    EXPECT_EQ(value_int(find_variable("ts_calls")), after_typing + 1);
    SendMessage(handle_of(edit_widget), EM_SETSEL, 0, 4);
    QTest::mouseClick(edit_widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 5));
    EXPECT_EQ(value_int(find_variable("ts_calls")), after_typing + 1) << "still a selection";
    SendMessage(handle_of(edit_widget), EM_SETSEL, 1, 1);
    EXPECT_EQ(value_int(find_variable("ts_calls")), after_typing + 2) << "emptied";
    engine_free(window->editProc);
    window->editProc = nullptr;
}

TEST_F(TextStrings, EscEndsTheEditingLikeTab) {
    const struct { Qt::Key key; } keys[] = {{Qt::Key_Escape}, {Qt::Key_Tab}};
    for (const auto &k : keys) {
        open_editor();
        QTest::keyClicks(edit_widget, "typed");
        QTest::keyClick(edit_widget, k.key);
        // The key ends the editing but leaves the widget alive, so its text can still be read. It
        // is deleted by hand before the next round opens a new editor.
        EXPECT_EQ(list.edit_control, nullptr) << k.key;
        EXPECT_EQ(GetWindowText(handle_of(edit_widget)), "typed") << "the text is kept";
        delete edit_widget.data();
    }
}

} // namespace
