// Files and field drags dropped on image fields reach the field's message function quoted.
#include "image_controls_fixture.h"

#include "fields/field_drop_block.h"
#include "imaging/controls/field_drops.h"

#include "platform/gui/message_ids.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
using namespace image_controls_test;

// Each field made here has ifd_mess as its message function, which stores the message text in
// ifd_v. A test therefore sees the last message only, and an empty ifd_v means that none came.
class FieldDrops : public ImageFieldTest {
protected:
    void SetUp() override {
        ImageFieldTest::SetUp();
        define_procedure("ifd_mess", "begin\nifd_v = v\nreturn no\nend");
        set_variable("ifd_v", TYPE_CHAR, 0, 0, "");
    }
    CPR_FIELD *dropping_field(bool drop) {
        CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT, {{"drop", drop ? YESSYM : NOSYM}});
        // The field's holder takes over the copied name, so the tests have nothing to free.
        field->messageFunction.reset(engine_text_copy("ifd_mess"));
        return field;
    }
    // Drags the data over the field's window and drops it there as the toolkit would, with no
    // drag of this process under way; whether the drop was taken.
    static bool drop_on(CPR_FIELD *field, QMimeData &data) {
        // The enter has to come first: Qt passes the move and the drop on to the widget that
        // accepted it. The events only point at the data, which stays the caller's and must
        // outlive the call.
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field->control, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field->control, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field->control, &drop);
        return drop.isAccepted();
    }
};

TEST_F(FieldDrops, TextsAreQuotedWithInnerQuotesEscaped) {
    EXPECT_EQ(QuoteDropText("/tmp/a b.png"), "\"/tmp/a b.png\"");
    EXPECT_EQ(QuoteDropText("say \"hi\""), "\"say \\\"hi\\\"\"");
    // A backslash is doubled as well, or it would be read as the start of an escape: back\slash
    // becomes back\\slash inside the quotes.
    EXPECT_EQ(QuoteDropText("back\\slash"), "\"back\\\\slash\"");
    EXPECT_EQ(QuoteDropText(""), "\"\"");
}

TEST_F(FieldDrops, DroppedFilesReachTheMessageFunctionInOrder) {
    CPR_FIELD *field = dropping_field(true);
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile("/tmp/pictures/one.png")});
    EXPECT_TRUE(drop_on(field, one));
    EXPECT_EQ(variable_text("ifd_v"), "drop \"/tmp/pictures/one.png\" ");
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile("/tmp/b.png"), QUrl::fromLocalFile("/tmp/say \"a\".png")});
    drop_on(field, two);
    // All files of one drop arrive in one message, each followed by a space, the last one too.
    EXPECT_EQ(variable_text("ifd_v"), "drop \"/tmp/b.png\" \"/tmp/say \\\"a\\\".png\" ");
}

TEST_F(FieldDrops, AFieldThatTakesNoDropsIgnoresThem) {
    CPR_FIELD *field = dropping_field(false);
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile("/tmp/one.png")});
    EXPECT_FALSE(drop_on(field, one));
    EXPECT_EQ(variable_text("ifd_v"), "");
}

TEST_F(FieldDrops, OnlyABlockPostedInTheProgramIsAFieldDrop) {
    CPR_FIELD *field = dropping_field(true);
    QMimeData data;
    // The data carries the right text, even under a type of its own, but no file urls; that must
    // not be enough to pass for a field drag.
    data.setText("if_source sunset.png");
    data.setData("application/x-tessary-field-drag", "if_source sunset.png");
    EXPECT_FALSE(drop_on(field, data)) << "a drag without files is no drop";
    EXPECT_EQ(variable_text("ifd_v"), "");
    EXPECT_EQ(DropBlockOf(&data, QPoint(1, 2)), 0u);
    MemHandle block = MakeFieldDropBlock("if_source sunset.png", QPoint(1, 2));
    ASSERT_NE(block, 0u);
    // SendMessage returns only after the field has handled the message, so the variable and the
    // block can be checked at once.
    SendMessage(handle_of(field->control), WM_DROPFILES, WParam(block), 0);
    EXPECT_EQ(variable_text("ifd_v"), "field_drop \"if_source sunset.png\"");
    EXPECT_FALSE(mem_is_valid(block)) << "the receiver frees the block";
}
} // namespace
