#include "text/tests/text_fixture.h"

#include "text/html_element.h"
#include "text/plain_text_element.h"
#include "text/text_layer.h"

#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "platform/gui/window_styles.h"

#include "engine/script_values.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

using PlainElement = TextCanvasTest;

TEST_F(PlainElement, ReformatNameWritesHtmlLineBreaksOfEscapedText) {
    struct Case {
        const char *text;
        const char *html;
    };
    const Case cases[] = {{"a\r\nb", "a <BR>\r\nb"},
                          {"a\rb", "a <BR>\r\nb"},
                          {"a\nb", "a\nb"},
                          {"x<y & z>\r\n", "x&lt;y &amp; z&gt; <BR>\r\n"}};
    for (const Case &c : cases) {
        CI_String element(nullptr, engine_text_copy(c.text));
        const int zero = 0;
        element.SetChanged(&zero);
        element.ReformatName();
        EXPECT_STREQ(element.text, c.html) << c.text;
        EXPECT_EQ(element.changed, 1);
    }
    CI_String empty(nullptr, nullptr);
    empty.ReformatName();
    EXPECT_EQ(empty.text, nullptr);
}

TEST_F(PlainElement, CloneKeepsTheLayoutButNotTheMode) {
    GpkObject *o = text_object("words", 10, 10, 100, 40);
    CI_String &source = element(o);
    source.justification = TextLayoutWords::JUSTIFY_RIGHT;
    source.vertical = TextLayoutWords::VERTICAL_BOTTOM;
    source.rotation = 90;
    source.SetMode(4);
    const int zero = 0;
    source.SetChanged(&zero);
    GpkObject copy_owner;
    CElement *clone = source.Clone(&copy_owner);
    auto *copy = dynamic_cast<CI_String *>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner, &copy_owner);
    EXPECT_STREQ(copy->text, "words");
    EXPECT_NE(copy->text, source.text);
    EXPECT_EQ(copy->justification, TextLayoutWords::JUSTIFY_RIGHT);
    EXPECT_EQ(copy->vertical, TextLayoutWords::VERTICAL_BOTTOM);
    EXPECT_EQ(copy->rotation, 90);
    EXPECT_EQ(copy->GetMode(), 0);
    EXPECT_EQ(copy->changed, 1);
    delete clone;
    CI_Html html(nullptr, engine_text_copy("<b>x</b>"));
    CElement *html_clone = html.Clone(nullptr);
    EXPECT_NE(dynamic_cast<CI_Html *>(html_clone), nullptr);
    delete html_clone;
}

TEST_F(PlainElement, SetTextOfAnEmptyTextLeavesNullAndMarksChanged) {
    CI_String element(nullptr, engine_text_copy("start"));
    const int zero = 0;
    element.SetChanged(&zero);
    EXPECT_EQ(element.SetText("", 1), element.GetChangedFlag());
    EXPECT_EQ(element.text, nullptr);
    EXPECT_EQ(element.changed, 1);
}

TEST_F(PlainElement, EditMessagesAndQueriesWithoutAFocusedWindow) {
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    CI_String element(nullptr, nullptr);
    EXPECT_EQ(element.SendEditMessage("select all"), 1);
    EXPECT_EQ(element.SendEditMessage("select x"), 0);
    EXPECT_EQ(element.SendEditMessage("select "), 0);
    std::string answer = "old";
    EXPECT_EQ(element.QueryEditState(&answer, "selection"), &answer);
    EXPECT_EQ(answer, "");
}

TEST_F(PlainElement, SelectionOfAFocusedEditControl) {
    QWidget top;
    RegisterWindowClass("text element test frame", DefWindowProc);
    const WindowHandle parent = attach_window(&top, "text element test frame");
    const WindowHandle edit =
        CreateControl("EDIT", WS_CHILD | WS_VISIBLE, "some text", QRect(5, 5, 120, 24), parent, 7);
    ASSERT_NE(edit, 0u);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QApplication::setActiveWindow(&top);
    widget_of(edit)->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    SendMessage(edit, EM_SETSEL, 3, 3);
    CI_String element(nullptr, nullptr);
    std::string answer;
    element.QueryEditState(&answer, "selection");
    EXPECT_EQ(answer, "None") << "a caret only";
    EXPECT_EQ(element.SendEditMessage("select all"), 1);
    element.QueryEditState(&answer, "selection");
    EXPECT_EQ(answer, "Text");
    std::uint32_t start = 1, end = 0;
    SendMessage(edit, EM_GETSEL, WParam(&start), LParam(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
    element.QueryEditState(&answer, "caret");
    EXPECT_EQ(answer, "");
    DestroyWindow(edit);
}

TEST_F(PlainElement, TheLayerMakesTheElementOfEachKind) {
    InstallTextElements();
    CElement *plain = MakeTextElement(nullptr, engine_text_copy("a"), 0);
    CElement *html = MakeTextElement(nullptr, engine_text_copy("b"), 2);
    EXPECT_NE(dynamic_cast<CI_String *>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<CI_Html *>(plain), nullptr);
    EXPECT_NE(dynamic_cast<CI_Html *>(html), nullptr);
    EXPECT_NE(LayoutWordsOf(plain), nullptr);
    delete plain;
    delete html;
    EXPECT_EQ(bi_TextEffectsDlg(MUSYM, MUSYM), NOSYM);
}

} // namespace
