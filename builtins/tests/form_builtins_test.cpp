// The form and field built-ins: text windows, deliveries to what a window knows under an
// object, the clipboard, and the fixed answers of the family.
#include "listed_canvas.h"

#include "builtins/canvas_object_seams.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"

#include "engine/script_values.h"

#include <QApplication>
#include <QClipboard>
#include <QList>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>

#include <string>
#include <vector>

namespace {

class FormBuiltins : public ListedCanvasTest {
protected:
    void SetUp() override {
        ListedCanvasTest::SetUp();
        script_object("fb_closed_window");
        script_object("fb_no_field_object");
    }
    // An open text window holding the text; its object's name.
    std::string text_window(const char *text) {
        Symbol *object = fresh_object("fb_text");
        put_slot(object, "type", make_char("text"));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(300));
        put_slot(object, "depth", make_int(200));
        std::string n = get_symbol_name(object);
        set_variable("fb_text_value", TYPE_TEXT, 0, 0, text);
        script("fb_opened = open " + n + "\nfb_written = w_to " + n + ", fb_text_value");
        EXPECT_EQ(text_of("fb_written"), "yes");
        return n;
    }
    static QPlainTextEdit *edit_of(const std::string &n) {
        CPR_WIN *record = FindWindowRecord(find_variable(n.c_str()));
        return record ? qobject_cast<QPlainTextEdit *>(record->view) : nullptr;
    }
    std::string answer(const std::string &call) {
        script("fb_answer = " + call);
        return text_of("fb_answer");
    }
};

TEST_F(FormBuiltins, TheCaretOfATextWindowByLineAndColumn) {
    std::string n = text_window("one\ntwo\nthree");
    QPlainTextEdit *edit = edit_of(n);
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char *call;
        int position;
    } cases[] = {{"w_setcursor %s, 2, 3", 6},  {"w_setcursor %s, 0, 0", 0},
                 {"w_setline %s, 3", 8},       {"w_setcursor %s, 3, 99", 13},
                 {"w_setcursor %s, -5, 2", 1}, {"w_setline %s, 1", 0}};
    for (const Case &c : cases) {
        char call[128];
        std::snprintf(call, sizeof call, c.call, n.c_str());
        EXPECT_EQ(answer(call), "yes") << call;
        EXPECT_EQ(edit->textCursor().position(), c.position) << call;
    }
    EXPECT_EQ(answer("w_setcursor " + n + ", 1, \"2\""), "unknown");
    EXPECT_EQ(answer("w_setline " + n + ", 1.5"), "unknown");
    // A canvas window has no caret; an object without a field neither.
    EXPECT_EQ(answer("w_setline " + window_name() + ", 1"), "no");
    EXPECT_EQ(answer("w_setcursor fb_no_field_object, 1, 1"), "unknown");
}

TEST_F(FormBuiltins, DisplayingAValueInATextWindow) {
    std::string n = text_window("old text");
    QPlainTextEdit *edit = edit_of(n);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(answer("w_disp " + n + ", \"fresh\""), "yes");
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("fresh"));
    EXPECT_EQ(edit->textCursor().position(), 0);
    EXPECT_EQ(answer("w_disp " + window_name() + ", \"fresh\""), "no") << "a canvas window";
    EXPECT_EQ(answer("w_disp fb_closed_window, \"fresh\""), "no");

    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    script("fb_selected = w_selected " + n);
    EXPECT_EQ(text_of("fb_selected"), "res");
    EXPECT_EQ(answer("w_selected " + window_name()), "no");
    EXPECT_EQ(answer("w_selected fb_closed_window"), "unknown");
}

// What the window knows under an object gets the value: a canvas object before a group, a
// group before a bound field.
TEST_F(FormBuiltins, ToFieldTriesCanvasObjectsGroupsAndBoundFieldsInTurn) {
    GpkObject *o = box(10, 10);
    Symbol *object = o->definition;
    const std::string n = get_symbol_name(object);
    CPR_FIELD field;
    field.window = w;
    field.type = 2;
    field.objectNumber = object->number;
    ASSERT_EQ(AttachFieldToObject(&field, object->number), 1);

    EXPECT_EQ(answer("w_to_field " + window_name() + ", " + n + ", \"move 40 30\""), "yes");
    EXPECT_EQ(o->x, 40);
    EXPECT_EQ(o->y, 30);
    EXPECT_EQ(answer("w_from " + n), "unknown") << "the field is left alone";
    EXPECT_EQ(answer("w_to_field " + window_name() + ", " + n + ", 5"), "no")
        << "a canvas object takes texts only";

    // A group of the definition, once the object is gone: the message reaches its members.
    o->definition = fresh_object("fb_other");
    GpkObject *member = box(60, 60);
    auto *group = new GpkGroup;
    group->definition = object;
    group->members = new GpkMember{member, nullptr};
    w->gpkList->groups = group;
    EXPECT_EQ(answer("w_to_field " + window_name() + ", " + n + ", \"hide\""), "yes");
    EXPECT_EQ(member->hidden, 1);
    FreeAllGroups(w);

    EXPECT_EQ(answer("w_to_field " + window_name() + ", " + n + ", \"for the field\""), "yes");
    EXPECT_EQ(answer("w_from " + n), "for the field");
    DetachFieldFromAll(&field);
    EXPECT_EQ(answer("w_to_field " + window_name() + ", " + n + ", \"again\""), "no");
    EXPECT_EQ(answer("w_to_field fb_closed_window, " + n + ", \"again\""), "no");
}

TEST_F(FormBuiltins, TheClipboardCarriesTextAndDroppedNames) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *files = new QMimeData;
    QList<QUrl> urls;
    std::string expected;
    for (int i = 0; i < 70; ++i) {
        const std::string path = "/tmp/dropped " + std::to_string(i) + ".png";
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        if (i < 64) expected += "\"" + path + "\" ";
    }
    files->setUrls(urls);
    files->setText(QStringLiteral("the names as text"));
    clipboard->setMimeData(files);
    script("fb_buffer = w_getbuffer");
    EXPECT_EQ(value_type(find_variable("fb_buffer")), TYPE_TEXT);
    EXPECT_EQ(text_of("fb_buffer"), expected);

    EXPECT_EQ(answer("w_clip_active 7"), "no");
    EXPECT_EQ(answer("w_clip_active \"copied text\""), "yes");
    EXPECT_EQ(clipboard->mimeData()->text(), QStringLiteral("copied text"));
    EXPECT_FALSE(clipboard->mimeData()->hasUrls());
    script("fb_buffer = w_getbuffer");
    EXPECT_EQ(value_type(find_variable("fb_buffer")), TYPE_CHAR);
    EXPECT_EQ(text_of("fb_buffer"), "copied text");
    EXPECT_EQ(answer("w_image_active \"\""), "yes");
    EXPECT_EQ(clipboard->mimeData()->text(), QString());

    clipboard->clear();
    script("fb_buffer = w_getbuffer");
    EXPECT_EQ(text_of("fb_buffer"), "");

    // Names that the joined text cannot hold whole are left out, the others kept.
    auto *odd = new QMimeData;
    odd->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/cut") + QChar(0) + "here.png"),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/two\nlines.png")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/back\rhere.png")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/plain.png"))});
    clipboard->setMimeData(odd);
    script("fb_buffer = w_getbuffer");
    EXPECT_EQ(text_of("fb_buffer"), "\"/tmp/plain.png\" ");
}

TEST_F(FormBuiltins, TheFixedAnswers) {
    const std::string open = window_name();
    const struct {
        std::string call, answer;
    } cases[] = {
        {"w_setfield " + open + ", 1", "unknown"},
        {"w_setfield fb_closed_window, 1", "unknown"},
        {"w_set_mouse fb_closed_window, 1, 2", "yes"},
        {"w_set_mouse fb_closed_window, 1, \"2\"", "unknown"},
        {"w_setform " + open + ", 1", "yes"},
        {"w_setform fb_closed_window, 1", "unknown"},
        {"w_putform " + open, "yes"},
        {"w_putfield " + open + ", 1", "yes"},
        {"w_getform " + open, "yes"},
        {"w_clearform " + open, "yes"},
        {"w_clearform fb_closed_window", "unknown"},
        {"w_set_cursor " + open + ", 3", "yes"},
        {"w_set_cursor " + open + ", \"3\"", "unknown"},
        {"w_is_field " + open, "no"},
        {"w_is_field_win " + open + ", 1", "no"},
        {"w_is_field_win fb_closed_window, 1", "unknown"},
        {"w_is_field_input " + open + ", 1", "no"},
        {"w_field_type " + open, "unknown"},
        {"w_find " + open + ", \"x\"", "yes"},
        {"w_find " + open + ", 1", "unknown"},
        {"w_erasefield " + open + ", 1", "yes"},
        {"w_getfield fb_closed_window, 1", "unknown"},
        {"w_eraseform " + open, "yes"},
        {"w_eraseform fb_closed_window", "unknown"},
        {"w_getbuffer2 " + open, ""},
        {"w_getbuffer2 fb_closed_window", "unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
}

} // namespace
