/*
 * Drives window messages against a live window record and checks what comes back. A message
 * carries either the name of a script procedure or the text of a window command; SendWindowMessage
 * reduces the answer to an int, while DeliverWindowMessage hands back the script value itself.
 * Procedures report what they saw through global script variables that the tests read afterwards.
 * Some state outlives a call, such as the close-pending flag, the wait cursor depth and the object
 * message sender, so tests reset or balance it themselves.
 */
#include "window_test_support.h"

#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "engine/xtmain.h"
#include "fields/field_types.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QTimer>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace {

class Messages : public WindowListTest {
protected:
    void SetUp() override { window = script_window("wm_window", WINDOW_CANVAS); }
    CPR_WIN *window = nullptr;
};

TEST_F(Messages, AnswersReduceToNoUnknownYesOrTheCommandResult) {
    struct Case {
        const char *name;
        const char *body;
        int expected;
    };
    // The int 7 gives 0, so a nonzero number does not count as yes. A text answer is run as a
    // window command and its success becomes the result.
    const Case cases[] = {
        {"wm_no", "return no", 0},
        {"wm_unknown", "return unknown", 2},
        {"wm_yes", "return yes", 1},
        {"wm_int", "return 7", 0},
        {"wm_command", "return \"label wm_answered\"", 1},
        {"wm_not_command", "return \"no such command\"", 0},
    };
    for (const Case &c : cases) {
        define_procedure(c.name, c.body);
        EXPECT_EQ(SendWindowMessage(window, 0, 0, c.name, 0, nullptr, nullptr), c.expected)
            << c.name;
    }
    // wm_not_command ran after wm_command, so the label also shows that a failed command leaves
    // the earlier one's effect in place.
    EXPECT_STREQ(window->label, "wm_answered") << "the text answer ran as a window command";
}

// A number can carry the logical mark too; only char and text values have a word to read.
TEST_F(Messages, OnlyTextValuesMarkedLogicalReadAsLogicalWords) {
    struct Case {
        Symbol *value;
        bool logical;
        const char *word;
        bool expected;
    };
    // The unmarked "yes" row shows that the spelling alone is not enough: the value needs both
    // text and the mark.
    const Case cases[] = {
        {make_char("yes"), true, "yes", true},   {make_char("no"), true, "no", true},
        {make_char("yes"), false, "yes", false}, {make_int(1), true, "yes", false},
        {make_int(1), true, "no", false},        {make_float(2.5), true, "no", false},
    };
    for (const Case &c : cases) {
        if (c.logical) c.value->flags |= FLAG_LOGICAL;
        EXPECT_EQ(is_logical_word(c.value, c.word), c.expected) << c.word;
        // is_no_answer takes no word, so its expectation is derived. Only the marked "no" text
        // satisfies both halves; the marked "yes" matches its word but is still no refusal.
        EXPECT_EQ(is_no_answer(c.value), c.expected && std::string(c.word) == "no") << c.word;
        free_value(c.value);
    }
}

TEST_F(Messages, TextNamingNoFunctionRunsAsAWindowCommand) {
    Symbol *answer = DeliverWindowMessage(window, 0, 0, "label wm_label", 0, nullptr, nullptr);
    EXPECT_EQ(answer, YESSYM);
    EXPECT_STREQ(window->label, "wm_label");
    EXPECT_EQ(DeliverWindowMessage(window, 0, 0, "wm_nothing_by_this_name", 0, nullptr, nullptr),
              NOSYM);
    // A message with no text has nothing to run and counts as answered with yes.
    EXPECT_EQ(DeliverWindowMessage(window, 0, 0, nullptr, 0, nullptr, nullptr), YESSYM);
    // Once the window is closed, even a valid command is refused and the label stays as it was.
    window->closed = 1;
    EXPECT_EQ(DeliverWindowMessage(window, 0, 0, "label closed", 0, nullptr, nullptr), NOSYM);
    EXPECT_STREQ(window->label, "wm_label");
}

TEST_F(Messages, FunctionGetsTheArgumentBlock) {
    // The procedure copies its parameters into global variables so that they can be read after it
    // returns.
    define_procedure("wm_args", "begin\nwm_got_x = x\nwm_got_y = y\nwm_got_v = v\nwm_got_o = o\n"
                                "wm_got_w = w\nreturn yes\nend");
    Symbol *value = make_int(42);
    Symbol *menu = script_object("wm_menu_definition");
    EXPECT_EQ(SendWindowMessage(window, 11, 22, "wm_args", MESSAGE_MENU, value, menu), 1);
    // The value still belongs to the caller after the send. The check of wm_got_v runs after this
    // free, so the script variable must not depend on it.
    free_value(value);
    EXPECT_EQ(value_int(find_variable("wm_got_x")), 11);
    EXPECT_EQ(value_int(find_variable("wm_got_y")), 22);
    EXPECT_EQ(value_int(find_variable("wm_got_v")), 42);
    EXPECT_STREQ(value_text(find_variable("wm_got_o")), "wm_menu_definition");
    EXPECT_STREQ(value_text(find_variable("wm_got_w")), "wm_window");
    // The current message window stays set once the delivery is over.
    EXPECT_EQ(CurrentMessageWindow, window);
}

TEST_F(Messages, CloseProcedureCanRefuseAndUnknownLetsItClose) {
    define_procedure("wm_refuse", "return no");
    define_procedure("wm_shrug", "return unknown");
    window->closeProc = engine_text_copy("wm_refuse");
    EXPECT_EQ(MarkWindowClosed(window), 0);
    EXPECT_EQ(window->closed, 0);
    // Closing the record asks the same procedure, so the refusal holds on this path too.
    EXPECT_EQ(CloseWindowRecord(window), 0);

    // The record holds an engine allocation here, so the old name is freed before the pointer is
    // replaced.
    engine_free(window->closeProc);
    window->closeProc = engine_text_copy("wm_shrug");
    // Cleared first so that the 1 checked below can only come from this close.
    WindowClosePending = 0;
    EXPECT_EQ(MarkWindowClosed(window), 1);
    EXPECT_EQ(window->closed, 1);
    EXPECT_EQ(WindowClosePending, 1);
    EXPECT_EQ(MarkWindowClosed(window), 1) << "already closed";
}

TEST_F(Messages, ClosingAModalDialogEndsItWithZero) {
    window->kind = WINDOW_DIALOG;
    window->subtype = SUBTYPE_MODAL_DIALOG;
    window->dialog = new QWidget;
    WindowHandle handle = attach_window(window->dialog, DIALOG_CLASS);
    ASSERT_NE(handle, 0u);
    // Starts at -1, which tells a timer that never ran from a close that was refused with 0.
    int closed = -1;
    // RunModalLoop blocks until the dialog ends, so the close has to be queued beforehand; the
    // zero timer fires once the loop handles events.
    QTimer::singleShot(0, [&] { closed = CloseWindowRecord(window); });
    EXPECT_EQ(RunModalLoop(handle), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->closed, 1);
}

// Log of object name and message text in sending order. It sits at namespace scope because
// record_sent is a plain function that cannot capture a local.
std::vector<std::pair<std::string, std::string>> sent;

void record_sent(Symbol *object, const char *text) {
    sent.emplace_back(get_symbol_name(object), text);
}

// Each field's object names its group in the radio_group slot, and the window's script object
// holds the selected member in a slot of that group's name. A click unselects the old member and
// stores the new one.
TEST_F(Messages, RadioGroupKeepsTheSelectedMemberInTheGroupSlot) {
    SetObjectMessageSender(record_sent);
    sent.clear();
    CPR_FIELD first{.window = window, .object = script_object("wm_radio1")};
    CPR_FIELD second{.window = window, .object = script_object("wm_radio2")};
    CPR_FIELD image{.window = window, .object = script_object("wm_radio3"), .type = FIELD_BOX};
    Symbol *group = make_char("wm_group");
    for (CPR_FIELD *field : {&first, &second, &image})
        def_slot(field->object, "radio_group", group, YESSYM, MUSYM);
    free_value(group);
    auto click = [&](CPR_FIELD &field) {
        free_value(DeliverWindowMessage(window, 0, 0, nullptr, MESSAGE_FIELD, nullptr, &field));
    };
    auto selected = [&] { return get_symbol_name(slot_value(window->scriptObject, "wm_group")); };

    // With no earlier member there is nobody to unselect, and a plain field gets no message for
    // becoming selected.
    click(first);
    EXPECT_TRUE(sent.empty());
    EXPECT_STREQ(selected(), "wm_radio1");
    // Clicking the member that is already selected sends it "select" again.
    click(first);
    EXPECT_EQ(sent, (decltype(sent){{"wm_radio1", "select"}}));
    EXPECT_STREQ(selected(), "wm_radio1");
    // The slot is updated in place; a second slot of the same name would leave the selection
    // ambiguous.
    EXPECT_EQ(count_slots(window->scriptObject, "wm_group"), 1);

    sent.clear();
    click(second);
    EXPECT_EQ(sent, (decltype(sent){{"wm_radio1", "unselect"}}));
    EXPECT_STREQ(selected(), "wm_radio2");
    EXPECT_EQ(count_slots(window->scriptObject, "wm_group"), 1);

    sent.clear();
    // Unlike a plain field, a FIELD_BOX is also told when it becomes selected.
    click(image);
    EXPECT_EQ(sent, (decltype(sent){{"wm_radio2", "unselect"}, {"wm_radio3", "select"}}));
    sent.clear();
    // Both reasons apply now, the box being clicked and the member being selected already, so
    // "select" arrives twice.
    click(image);
    EXPECT_EQ(sent, (decltype(sent){{"wm_radio3", "select"}, {"wm_radio3", "select"}}));
    // The sender is shared by later tests, so the recorder is taken out again.
    SetObjectMessageSender(nullptr);
}

TEST_F(Messages, WaitCursorBeginsAndEndsInPairs) {
    // Every begin of a delivery is paired with an end, and an end too many does no harm.
    define_procedure("wm_quiet", "return yes");
    SendWindowMessage(window, 0, 0, "wm_quiet", 0, nullptr, nullptr);
    EXPECT_EQ(wait_cursor_depth(), 0);
    SetWaitCursor(1);
    SetWaitCursor(1);
    EXPECT_EQ(wait_cursor_depth(), 2);
    SetWaitCursor(0);
    SetWaitCursor(0);
    // One end more than the two begins; the depth stops at 0 instead of going to -1, which would
    // swallow the next begin.
    SetWaitCursor(0);
    EXPECT_EQ(wait_cursor_depth(), 0);
}

// A line the console view delivered, run as the console's statement.
void run_console_line(const char *line) {
    deliver_console_line(line);
    RunConsoleStatement();
}

TEST(ConsoleStatement, RunsOneStatementAndSurvivesAnAbort) {
    run_console_line("wm_console = 5 * 3");
    EXPECT_EQ(value_int(find_variable("wm_console")), 15);
    // The expression lacks its right operand, so the statement aborts before assigning. The
    // variable keeps 15, and the next line makes it 16.
    run_console_line("wm_console = wm_console / ");
    run_console_line("wm_console = wm_console + 1");
    EXPECT_EQ(value_int(find_variable("wm_console")), 16);
    EXPECT_EQ(wait_cursor_depth(), 0);
}

TEST_F(Messages, CellToPixelInTextAndCanvasWindows) {
    window->layoutBox->charWidth = 7;
    window->layoutBox->lineHeight = 16;
    window->lineDistance = 4;
    int x = -1, y = -1;
    window->kind = WINDOW_TEXT;
    ASSERT_EQ(CellToPixel(window, 0, 0, &x, &y), 1);
    EXPECT_EQ(std::pair(x, y), std::pair(4, 1));
    // The first row starts at y 1 in a text window but at 0 in a canvas.
    window->kind = WINDOW_CANVAS;
    CellToPixel(window, 0, 0, &x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(4, 0));
    // x is 4 + 3 * 7 = 25, and y is 2 * (16 + 4) = 40, since the line distance is added to each
    // row's height.
    CellToPixel(window, 3, 2, &x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(25, 40));
    EXPECT_EQ(CellToPixel(nullptr, 0, 0, &x, &y), 0);
}

TEST(DialogTemplate, TextBecomesUtf16WithItsTerminator) {
    // Filled with ones so that a terminator that was never written would show.
    char16_t buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // The result counts bytes, not characters: three units and the terminator make 4 * 2 = 8. Null
    // text still writes its terminator and gives 2.
    EXPECT_EQ(DialogTemplateText(buffer, "Ab\xe9"), 8);
    EXPECT_EQ(std::u16string(buffer), u"Ab\u00e9");
    EXPECT_EQ(DialogTemplateText(buffer, nullptr), 2);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
