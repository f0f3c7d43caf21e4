/*
 * Drives the editing commands from script lines while a Qt edit holds the focus, and checks both
 * the script's answers and what the edit and the clipboard hold afterwards. The commands take no
 * edit as an argument, so a test first shows one and waits for its window to become active.
 * Clipboard objects are built by hand as a block, which the name tests also cut short or give a
 * wrong count. In-place editing needs no focused edit: an element put into a canvas object records
 * what reaches it, and the window's mode and edit_object decide whether anything does.
 */
#include "builtins_test_support.h"

#include "builtins/editing/text_editing.h"

#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A canvas object block as the canvas copies its objects: the count, the source window, the
// records, then the definition names.
std::string object_block(const std::vector<std::string> &names) {
    // The head takes 8 bytes and each record 272, so with two names the first name starts at 8 + 2
    // * 272 = 552. The source window and the records stay zero.
    std::string block(8 + names.size() * 272, '\0');
    std::uint32_t count = std::uint32_t(names.size());
    std::memcpy(block.data(), &count, 4);
    // An empty name still adds its closing zero, so the names stay in step with the count.
    for (const std::string &name : names)
        block += name + '\0';
    return block;
}

void put_objects_on_clipboard(const std::vector<std::string> &names) {
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto *data = new QMimeData;
    std::string block = object_block(names);
    data->setData(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME),
                  QByteArray(block.data(), qsizetype(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

TEST(CanvasObjectNames, NamesJoinedByCommasWithinTheLimit) {
    EXPECT_EQ(CanvasObjectNames(object_block({"A1", "B2"})), "A1,B2");
    EXPECT_EQ(CanvasObjectNames(object_block({"A1", "", "B2"})), "A1,B2")
        << "an object without a definition adds nothing";
    // 1020 letters and the comma make 1021 characters, and the second name would bring them to
    // 1025. It is dropped whole, while the comma written before it stays.
    EXPECT_EQ(CanvasObjectNames(object_block({std::string(1020, 'x'), "long"})),
              std::string(1020, 'x') + ",");
    // The block is 552 + 6 bytes long; losing two takes the "2" and the last zero, so "B" has no
    // end.
    std::string cut = object_block({"A1", "B2"});
    cut.resize(cut.size() - 2);
    EXPECT_EQ(CanvasObjectNames(cut), "A1,") << "a name without its end is left";
    // The count's low byte becomes 127, which would need 8 + 127 * 272 = 34552 bytes, while the
    // block has 283. No name is taken from it.
    std::string lying = object_block({"A1"});
    lying[0] = '\x7f';
    EXPECT_EQ(CanvasObjectNames(lying), "");
    EXPECT_EQ(CanvasObjectNames("abc"), "");
}

TEST(FilterListText, EachEndABarAndTheListsEndOneMore) {
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside the lists, where a plain literal would stop at the
    // first. An empty string ends a list, so "B" after two zeros is not reached. The last two
    // cases show the bound of 2047 characters: after 2046 letters one bar takes the last place and
    // "y" is lost.
    struct Case {
        std::string list, text;
    } cases[] = {
        {"A\0B\0\0"s, "A|B||"},
        {"Pictures\0*.png;*.gif\0All\0*.*\0\0"s, "Pictures|*.png;*.gif|All|*.*||"},
        {""s, ""},
        {"\0\0"s, ""},
        {"A\0B\0"s, "A|B||"}, // the data's end ends the list
        {"A\0\0B\0\0"s, "A||"},
        {std::string(3000, 'x') + "\0\0"s, std::string(2047, 'x')},
        {std::string(2046, 'x') + "\0y\0\0"s, std::string(2046, 'x') + "|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterListText(c.list), c.text) << c.list.size();
}

using ImagingFilterLists = BuiltinsTest;

TEST_F(ImagingFilterLists, EachListIsOneTextOfTheLibrarysFormats) {
    script("ef_in = image_filters\nef_out = image_export_filters");
    const std::string in = text_of("ef_in"), out = text_of("ef_out");
    for (const std::string &list : {in, out}) {
        EXPECT_NE(list.find("|*.png|"), std::string::npos) << list;
        // Asserted first, since size() - 2 would wrap round on a shorter text and make substr
        // throw.
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list.substr(list.size() - 2), "||") << list;
    }
    EXPECT_NE(in.find("*.bmp"), std::string::npos) << in;
    EXPECT_EQ(out.find("*.bmp"), std::string::npos) << out;
}

class TextEditing : public BuiltinsTest {
protected:
    // Shows the edit and gives it the focus, by which the commands find it. A failed wait marks
    // the test failed but returns from this helper only; the test itself runs on.
    template <class Edit> void focus(Edit &edit) {
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    }
};

TEST_F(TextEditing, PastingCanvasObjectsInsertsTheirDefinitionNames) {
    QLineEdit edit;
    focus(edit);
    put_objects_on_clipboard({"A1", "B2"});
    script("pasted = text_paste\ntext_only = can_text_paste 0");
    EXPECT_EQ(text_of("pasted"), "yes");
    EXPECT_EQ(edit.text(), "A1,B2");
    EXPECT_EQ(text_of("text_only"), "no");
    // Plain text replaces the object block, and the paste goes in at the cursor, behind the names
    // already there.
    QGuiApplication::clipboard()->setText("plain");
    script("pasted = text_paste\ntext_only = can_text_paste 0");
    EXPECT_EQ(edit.text(), "A1,B2plain");
    EXPECT_EQ(text_of("text_only"), "yes");
    QGuiApplication::clipboard()->clear();
    script("pasted = text_paste");
    EXPECT_EQ(text_of("pasted"), "no");
}

TEST_F(TextEditing, CutCopyAndDeleteOnTheFocusEdit) {
    QPlainTextEdit edit;
    edit.setPlainText("ab\ncd");
    focus(edit);
    QTextCursor cursor = edit.textCursor();
    // Position 2 lies between "b" and the line end, so the delete has the line end in front of it.
    cursor.setPosition(2);
    edit.setTextCursor(cursor);
    script("deleted = text_delete");
    EXPECT_EQ(edit.toPlainText(), "abcd") << "the line end goes as a whole";
    edit.selectAll();
    script("copied = text_copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abcd");
    cursor = edit.textCursor();
    // Anchor at 1 and position at 3 select "bc". textCursor() gives a copy, so the selection
    // counts only once it is set back.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    script("cut = text_cut");
    EXPECT_EQ(edit.toPlainText(), "ad");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "bc");
    EXPECT_EQ(text_of("cut"), "yes");
}

TEST_F(TextEditing, UndoAndRedoOfAPlainEditInACanvasInInputMode) {
    CPR_WIN *w = script_window("te_canvas", WINDOW_CANVAS);
    w->mode = MODE_INPUT;
    QLineEdit edit;
    focus(edit);
    // Typed as keys because setText would clear the edit's undo history and leave nothing to undo.
    QTest::keyClicks(&edit, "typed");
    script("undo_first = can_undo te_canvas\nredo_first = can_redo te_canvas\n"
           "undone = text_undo\nundo_after = can_undo te_canvas\nredo_after = can_redo te_canvas");
    EXPECT_EQ(text_of("undo_first"), "yes");
    EXPECT_EQ(text_of("redo_first"), "no");
    EXPECT_EQ(text_of("undone"), "yes");
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(text_of("undo_after"), "no");
    EXPECT_EQ(text_of("redo_after"), "yes");
    script("redone = text_redo\nundo_again = can_undo te_canvas");
    EXPECT_EQ(edit.text(), "typed");
    EXPECT_EQ(text_of("undo_again"), "yes");
    EXPECT_EQ(PlainEditUndoState(), PlainEditUndo::undo_next);

    // The edit could still undo its typing, so the "no" below comes from the mode alone.
    w->mode = MODE_DESIGN;
    put_objects_on_clipboard({"A1"});
    script("design_undo = can_undo te_canvas\ndesign_paste = can_paste te_canvas\n"
           "nothing = can_paste te_nothing");
    EXPECT_EQ(text_of("design_undo"), "no") << "no editor open in design";
    EXPECT_EQ(text_of("design_paste"), "yes") << "objects paste into the canvas";
    EXPECT_EQ(text_of("nothing"), "no");
    QGuiApplication::clipboard()->setText("x");
    script("design_paste = can_paste te_canvas");
    EXPECT_EQ(text_of("design_paste"), "no");
}

// A text element that keeps the commands it is given and answers queries from a table.
class RecordingElement : public CI_String {
public:
    using CI_String::CI_String;
    // Keeps each command in order of arrival; the 1 for "bold" and the 0 for others become the
    // script's yes and no.
    int SendEditMessage(const char *message) override {
        commands.emplace_back(message);
        return std::strcmp(message, "bold") == 0 ? 1 : 0;
    }
    std::string *QueryEditState(std::string *result, const char *query) override {
        *result = std::strcmp(query, "lines") == 0 ? "a\nb" : std::string("asked ") + query;
        return result;
    }
    std::vector<std::string> commands;
};

TEST_F(TextEditing, CommandsAndQueriesReachTheElementEditedInPlaceInDesignMode) {
    CPR_WIN *w = script_window("te_edited", WINDOW_CANVAS);
    w->mode = MODE_DESIGN;
    if (!w->gpkList) InitGpkList(w);
    GpkObject *object = NewGpkObject(w, G_TEXT);
    ASSERT_NE(object, nullptr);
    AppendObject(w, object);
    auto *element = new RecordingElement(object, nullptr);
    object->text = element;
    // The "bold" sent here must not reach the element: the list compared further down holds a
    // single "bold", the one sent after edit_object is set.
    script("none_put = text_put te_edited, \"bold\"\nnone_get = text_get te_edited, \"align\"");
    EXPECT_EQ(text_of("none_put"), "unknown") << "nothing is edited in place";
    EXPECT_EQ(text_of("none_get"), "unknown");

    w->gpkList->edit_object = object;
    script(
        "bold = text_put te_edited, \"bold\"\nitalic = text_put te_edited, \"italic\"\n"
        "focused = text_put te_edited, \"input\"\nalign = text_get te_edited, \"align\"\n"
        "lines = text_get te_edited, \"lines\"\nno_window = text_put \"no such window\", \"bold\"\n"
        "number = text_put te_edited, 5");
    EXPECT_EQ(text_of("bold"), "yes");
    EXPECT_EQ(text_of("italic"), "no");
    EXPECT_EQ(text_of("focused"), "no") << "no in-place editor control to focus";
    // "input" is missing from the list because it is handled before the element and is not passed
    // on.
    EXPECT_EQ(element->commands, (std::vector<std::string>{"bold", "italic"}));
    EXPECT_EQ(text_of("align"), "asked align");
    EXPECT_EQ(value_type(find_variable("align")), TYPE_CHAR);
    EXPECT_EQ(text_of("lines"), "a\nb");
    EXPECT_EQ(value_type(find_variable("lines")), TYPE_TEXT) << "an answer of lines is a text";
    EXPECT_EQ(text_of("no_window"), "no");
    EXPECT_EQ(text_of("number"), "no");

    // edit_object is still set, so only the change of mode turns the answer to "unknown".
    w->mode = MODE_INPUT;
    script("input_mode = text_put te_edited, \"bold\"");
    EXPECT_EQ(text_of("input_mode"), "unknown");
    w->gpkList->edit_object = nullptr;
}

} // namespace
