/*
 * Drives fields that are drawn on the canvas and get a real edit control only while they are
 * edited. "select" opens the editor over the field; "end", Tab or selecting another field stores
 * its text in the canvas object's display_text and returns the field to being drawn. Messages to a
 * field that is not being edited change the drawn object directly. The tests compare display_text,
 * the editor's window text and the field's value, which differ for passwords and grouped numbers.
 */
#include "field_control_support.h"

#include "fields/in_place_edit.h"
#include "fields/number_format.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <cstdlib>

namespace {

// Drawn text and numeric fields on a canvas window whose view is the fixture's form.
class DrawnFields : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        window->kind = WINDOW_CANVAS;
        window->gpkList = &list;
    }
    void TearDown() override {
        for (auto &o : objects) {
            engine_free(o.display_text);
            o.display_text = nullptr;
        }
        // The list is a member of the fixture, so the window must forget it before the base class
        // takes the window down.
        window->gpkList = nullptr;
        FieldControlTest::TearDown();
    }
    CPR_FIELD *drawn(std::int32_t type, int y, const char *shown) {
        CPR_FIELD *f = new_field(type, "", 20, y, 150, 24);
        // A test can draw at most four fields, the size of the array; the index is not checked.
        GpkObject &o = objects[used++];
        o.control = f;
        o.display_text = shown ? engine_text_copy(shown) : nullptr;
        f->canvasObject = &o;
        // Left, top, right, bottom: 20 + 150 = 170 and y + 24, which is where the editor is
        // expected to appear.
        f->rect[0] = 20;
        f->rect[1] = y;
        f->rect[2] = 170;
        f->rect[3] = y + 24;
        // Appended at the end of the doubly linked list, so fields stand there in the order in
        // which a test draws them.
        o.z_prev = list.last;
        if (list.last)
            list.last->z_next = &o;
        else
            list.first = &o;
        list.last = &o;
        return f;
    }
    // Takes over the message and frees it after use, so each call needs a fresh one.
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = f->HandleCommand(message);
        free_value(message);
        return result;
    }

    GpkList list;
    std::array<GpkObject, 4> objects{};
    int used = 0;
};

TEST_F(DrawnFields, SelectStoresTheOtherEditorsTextFirst) {
    CPR_FIELD *a = drawn(FIELD_TEXT, 20, "one");
    CPR_FIELD *b = drawn(FIELD_TEXT, 60, "two");
    show_form();
    EXPECT_EQ(send(a, make_char("select")), 1);
    ASSERT_NE(a->control, nullptr);
    EXPECT_EQ(a->control->geometry(), QRect(20, 20, 150, 24)) << "exactly over the field";
    EXPECT_TRUE(a->control->hasFocus());
    // The editor opens with the caret behind "one", so the keys are appended.
    QTest::keyClicks(a->control, "typed");
    EXPECT_EQ(send(b, make_char("select")), 1);
    EXPECT_EQ(a->control, nullptr);
    EXPECT_STREQ(a->canvasObject->display_text, "onetyped") << "stored before b opened";
    ASSERT_NE(b->control, nullptr);
    EXPECT_TRUE(b->control->hasFocus());
}

TEST_F(DrawnFields, BordersErasingAndValuesChangeTheObject) {
    CPR_FIELD *text = drawn(FIELD_TEXT, 20, "hello");
    CPR_FIELD *number = drawn(FIELD_NUMERIC, 60, "12.00");
    // Seen as two decimals: the whole number 5 is drawn as "5.00".
    number->step = 2;
    EXPECT_EQ(send(text, make_char("border groove")), 1);
    // An unknown border word is still answered with 1, but no style bit is set.
    EXPECT_EQ(text->canvasObject->border & BORDER_STYLE_MASK, 0u) << "no such border";
    EXPECT_EQ(send(text, make_char("border sunk")), 1);
    EXPECT_EQ(text->canvasObject->border & BORDER_STYLE_MASK, 32u);
    EXPECT_EQ(send(text, make_int(7)), 1);
    EXPECT_STREQ(text->canvasObject->display_text, "7");
    EXPECT_EQ(send(text, make_char("erase")), 1);
    EXPECT_EQ(text->canvasObject->display_text, nullptr);

    EXPECT_EQ(send(number, make_char("abc")), 1);
    EXPECT_STREQ(number->canvasObject->display_text, "12.00") << "a text keeps the number";
    EXPECT_EQ(send(number, make_int(5)), 1);
    EXPECT_STREQ(number->canvasObject->display_text, "5.00");
    number->mode = NUMBER_MATH;
    // A refused value answers 0 and must leave the old text standing, here "5.00".
    EXPECT_EQ(send(number, make_int(0)), 0) << "zero has no exponent form";
    EXPECT_STREQ(number->canvasObject->display_text, "5.00");
    EXPECT_EQ(DrawnFieldMessage(number, nullptr), 0);
}

TEST_F(DrawnFields, APasswordIsDrawnMaskedAndEditedInTheClear) {
    CPR_FIELD *f = drawn(FIELD_TEXT, 20, nullptr);
    f->password = 1;
    EXPECT_EQ(send(f, make_char("open sesame")), 1);
    // One star for each of the 11 characters; the clear text is kept apart from the drawn one and
    // comes back through GetValue.
    EXPECT_STREQ(f->canvasObject->display_text, "***********");
    EXPECT_STREQ(value_text(f->GetValue()), "open sesame");
    show_form();
    send(f, make_char("select"));
    ASSERT_NE(f->control, nullptr);
    EXPECT_EQ(GetWindowText(handle_of(f->control)), "open sesame");
    QTest::keyClicks(f->control, "!");
    send(f, make_char("end"));
    EXPECT_STREQ(f->canvasObject->display_text, "************");
    EXPECT_STREQ(value_text(f->GetValue()), "open sesame!") << "nothing typed is lost";
    EXPECT_EQ(send(f, make_char("erase")), 1);
    EXPECT_EQ(f->canvasObject->display_text, nullptr);
    EXPECT_EQ(value_text(f->GetValue()), nullptr) << "the password goes too";
}

TEST_F(DrawnFields, AnEndedEditorLivesUntilTheIdlePass) {
    CPR_FIELD *f = drawn(FIELD_NUMERIC, 20, "1,234.00");
    f->mode = NUMBER_FINANCIAL;
    show_form();
    send(f, make_char("select"));
    ASSERT_NE(f->control, nullptr);
    EXPECT_EQ(GetWindowText(handle_of(f->control)), "1234.00") << "the bare number to edit";
    // Puts the caret at the start: "5" before "1234.00" gives "51234.00", which is stored with its
    // grouping as "51,234.00".
    SendMessage(handle_of(f->control), EM_SETSEL, 0, 0);
    QTest::keyClicks(f->control, "5");
    // A QPointer turns null when its widget is destroyed, so it can tell a living editor from a
    // deleted one after f->control is cleared.
    QPointer<QWidget> editor = f->control;
    EXPECT_EQ(send(f, make_char("end")), 1);
    EXPECT_EQ(f->control, nullptr) << "drawn again";
    EXPECT_STREQ(f->canvasObject->display_text, "51,234.00");
    EXPECT_FALSE(editor.isNull()) << "still alive";
    // Deferred deletes wait for the event loop, which does not run here, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(DrawnFields, TabMovesTheEditorToTheNextDrawnField) {
    CPR_FIELD *a = drawn(FIELD_TEXT, 20, "");
    CPR_FIELD *b = drawn(FIELD_TEXT, 60, "second");
    show_form();
    send(a, make_char("select"));
    ASSERT_NE(a->control, nullptr);
    QTest::keyClicks(a->control, "first");
    // Tab does the work of "end" on this field and "select" on the next one in the list.
    QTest::keyClick(a->control, Qt::Key_Tab);
    EXPECT_EQ(a->control, nullptr);
    EXPECT_STREQ(a->canvasObject->display_text, "first");
    ASSERT_NE(b->control, nullptr);
    EXPECT_TRUE(b->control->hasFocus());
    EXPECT_EQ(GetWindowText(handle_of(b->control)), "second");
    QImage picture = form->grab().toImage();
    // The picture is written only when the variable names a directory; no check depends on it.
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/in_place_edit_tab.png").arg(dir));
}

} // namespace
