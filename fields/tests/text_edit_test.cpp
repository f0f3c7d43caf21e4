/*
 * Tests text fields as single-line and multi-line edit controls: the verbs they take as messages,
 * their tab stops and scrolling, the keys that move the focus on, and the masking of passwords.
 * The fixture makes a field whose height decides which Qt widget it gets, sends it engine values
 * and reads text and selection back through window messages. A character message is tried as a
 * verb first and otherwise becomes the text, while a text or integer value is shown as it is.
 */
#include "field_control_support.h"

#include "fields/text_edit.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdlib>
#include <string>

namespace {

class TextEdits : public FieldControlTest {
protected:
    // A text field with cells 16 pixels high, rows cells high.
    CPR_FIELD *text_field(int rows, int y = 10, int length = 0) {
        // The height allows 20 pixels a row against a line height of 16, so one row gives a field
        // 20 high with room for a single line, and two rows give 40.
        CPR_FIELD *f = new_field(FIELD_TEXT, "", 10, y, 160, rows * 20);
        f->box->lineHeight = 16;
        // A length of 0 sets no limit of its own, and a single-line control then takes 512
        // characters.
        f->maximum = length;
        f->CreateControlOfType(form.get(), 10, y, 160, 0);
        return f;
    }
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static int send_char(CPR_FIELD *f, const char *text) { return send(f, make_char(text)); }
    static QString text_of(CPR_FIELD *f) { return GetWindowText(handle_of(f->control)); }
    // EM_GETSEL writes both ends through the pointers passed to it, so the result of SendMessage
    // is not needed.
    static std::pair<int, int> selection_of(CPR_FIELD *f) {
        std::uint32_t start = 0, end = 0;
        SendMessage(handle_of(f->control), EM_GETSEL, WParam(&start), LParam(&end));
        return {int(start), int(end)};
    }
};

TEST_F(TextEdits, TwoRowsAreMultiLineAndOneRowIsLimited) {
    CPR_FIELD *tall = text_field(2);
    CPR_FIELD *single = text_field(1, 60);
    CPR_FIELD *short_one = text_field(1, 90, 20);
    EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(tall->control));
    auto *line = qobject_cast<QLineEdit *>(single->control);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->maxLength(), 512);
    ASSERT_TRUE(qobject_cast<QLineEdit *>(short_one->control));
    EXPECT_EQ(qobject_cast<QLineEdit *>(short_one->control)->maxLength(), 20) << "its length";
}

TEST_F(TextEdits, VerbsChangeTheControlAndOtherTextsAreShown) {
    CPR_FIELD *f = text_field(1);
    EXPECT_EQ(send_char(f, "Hello world"), 1);
    EXPECT_EQ(send_char(f, "output yes"), 1);
    EXPECT_TRUE(qobject_cast<QLineEdit *>(f->control)->isReadOnly());
    EXPECT_EQ(text_of(f), "Hello world") << "the text is kept";
    EXPECT_EQ(send_char(f, "output no"), 1);
    EXPECT_FALSE(qobject_cast<QLineEdit *>(f->control)->isReadOnly());

    EXPECT_EQ(send_char(f, "border sunk"), 1);
    EXPECT_EQ(f->borderStyle, 32u);
    EXPECT_EQ(text_of(f), "Hello world");
    // groove is not a known style, so the message does not count as a verb and replaces the text.
    EXPECT_EQ(send_char(f, "border groove"), 1);
    EXPECT_EQ(text_of(f), "border groove") << "no border style: the whole message is the text";

    EXPECT_EQ(send(f, make_text("select all")), 1);
    EXPECT_EQ(text_of(f), "select all") << "a text value is no verb";
    EXPECT_EQ(send(f, make_int(42)), 1);
    EXPECT_EQ(text_of(f), "42");

    // A known verb with unusable numbers behaves differently from an unknown one: it returns 0 and
    // is not shown as text, so 42 is still there for the next steps.
    EXPECT_EQ(send_char(f, "tabstops 1"), 0);
    EXPECT_EQ(send_char(f, "setsel 3"), 0) << "one number";
    // Selects the 4 of 42, which insert then replaces with X, giving X2.
    EXPECT_EQ(send_char(f, "setsel 0 1"), 1);
    EXPECT_EQ(send_char(f, "insert X"), 1);
    EXPECT_EQ(text_of(f), "X2") << "the selection is replaced";
    EXPECT_EQ(FieldControl::Of(f->control)->HandleMessage(nullptr), 0);
}

TEST_F(TextEdits, TabStopsAreAverageCharactersOfTheFont) {
    CPR_FIELD *f = text_field(3);
    auto *edit = qobject_cast<QPlainTextEdit *>(f->control);
    ASSERT_TRUE(edit);
    const DialogBaseUnits units = dialog_base_units(edit->font());
    ASSERT_GT(units.cx, 0);
    EXPECT_EQ(send_char(f, "tabstops 6"), 1);
    // Four horizontal dialog units make one average character, so 6 characters are 24 units, and
    // 24 * cx / 4 is 6 * cx pixels.
    EXPECT_DOUBLE_EQ(edit->tabStopDistance(), 6.0 * units.cx) << "6 * 4 dialog units";
    EXPECT_EQ(send_char(f, "tabstops 1"), 0);
    EXPECT_DOUBLE_EQ(edit->tabStopDistance(), 6.0 * units.cx) << "a refused count changes nothing";
}

TEST_F(TextEdits, SetselScrollsOnlyWhenAskedTo) {
    CPR_FIELD *f = text_field(3);
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "line " + std::to_string(i) + "\n";
    send_char(f, lines.c_str());
    show_form();
    auto *edit = qobject_cast<QPlainTextEdit *>(f->control);
    ASSERT_TRUE(edit);
    QScrollBar *bar = edit->verticalScrollBar();
    // Starts from the bottom, with the selection to come at the very top. Only then does the bar's
    // value show whether setsel scrolled.
    bar->setValue(bar->maximum());
    const int bottom = bar->value();
    ASSERT_GT(bottom, 0);
    EXPECT_EQ(send_char(f, "setsel 0 5"), 1);
    EXPECT_EQ(selection_of(f), std::make_pair(0, 5));
    EXPECT_EQ(bar->value(), bottom) << "selected without scrolling";
    // The third word asks for the scrolling; without it the same selection was made out of sight.
    EXPECT_EQ(send_char(f, "setsel 0 5 n"), 1);
    EXPECT_EQ(bar->value(), 0) << "the caret scrolled into view";
    QImage picture = form->grab().toImage();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/text_edit_setsel.png").arg(dir));
}

TEST_F(TextEdits, AFullFieldWithLenstopsMovesTheFocusOn) {
    CPR_FIELD *f = text_field(1, 10, 3);
    // For a text field a minimum of 1 turns on moving to the next field when the text is full. It
    // is set after the control was made, and still has to count while typing.
    f->minimum = 1;
    CPR_FIELD *next = text_field(1, 60);
    show_form();
    f->control->setFocus();
    QTest::keyClicks(f->control, "ab");
    EXPECT_TRUE(f->control->hasFocus());
    QTest::keyClicks(f->control, "c");
    EXPECT_EQ(text_of(f), "abc");
    EXPECT_TRUE(next->control->hasFocus()) << "the third character moves on";
}

TEST_F(TextEdits, CtrlEnterBreaksTheLineAndEnterMovesOn) {
    CPR_FIELD *f = text_field(3);
    CPR_FIELD *next = text_field(1, 100);
    show_form();
    f->control->setFocus();
    QTest::keyClicks(f->control, "one");
    QTest::keyClick(f->control, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(f->control, "two");
    // A line break in the control is read back as carriage return and line feed.
    EXPECT_EQ(text_of(f), "one\r\ntwo");
    EXPECT_TRUE(f->control->hasFocus());
    QTest::keyClick(f->control, Qt::Key_Return);
    EXPECT_EQ(text_of(f), "one\r\ntwo") << "Enter inserts nothing";
    EXPECT_TRUE(next->control->hasFocus());
}

TEST_F(TextEdits, APasswordReachesTheCanvasObjectOnlyMasked) {
    CPR_FIELD *f = new_field(FIELD_TEXT, "", 10, 10, 160, 20);
    f->password = 1;
    f->CreateControlOfType(form.get(), 10, 10, 160, 0);
    GpkObject object;
    f->canvasObject = &object;
    auto *edit = dynamic_cast<CTextEdit *>(FieldControl::Of(f->control));
    ASSERT_TRUE(edit);
    send_char(f, "secret");
    ASSERT_TRUE(object.display_text);
    EXPECT_STREQ(object.display_text, "******");
    // Empties the control first, so that the text found afterwards can only have come from
    // LoadObjectText.
    SetWindowText(handle_of(f->control), "");
    edit->LoadObjectText();
    EXPECT_EQ(text_of(f), "secret") << "editing again starts from the real text";
    // The object is local to this test, so the field has to let go of it before it goes out of
    // scope. Its display text comes from the engine's memory and is given back with engine_free.
    f->canvasObject = nullptr;
    engine_free(object.display_text);
    object.display_text = nullptr;
}

} // namespace
