// Starting and ending the in-place editing of an HTML text object on a real canvas view: a
// double click hands the edit to the element's own view, a click outside reads its HTML back
// into the definition, and a refusal reaches the window's edit procedure as "html" "error".
#include "app/tests/windows/window_test_support.h"
#include "canvas_fixture.h"
#include "canvas_view_fixture.h"
#include "script_variables.h"

#include "canvas/definition_slots.h"
#include "canvas/editing/drawing_tools.h"
#include "canvas/editing/in_place_text.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing_seams.h"
#include "canvas/text_element.h"
#include "canvas/text_messages.h"
#include "fields/text_string.h"
#include "records/window_record.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/symbol_types.h"
#include "records/gpk_records.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// A text element hit anywhere in its rectangle.
class HipHitTextElement : public TestTextElement {
public:
    using TestTextElement::TestTextElement;
    // Both edges count as inside, so r = {40, 40, 159, 99} takes x from 40 to 159 and y from 40 to
    // 99. A hit is 1 and a miss is -1, not 0.
    int HitTest(int x, int y, const std::int32_t *r) override {
        return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3] ? 1 : -1;
    }
};

// An element that edits in a view of its own, as HTML text does: it answers SetEditMode as
// told and, on leaving, takes `readBack` as its text.
class HipViewEditedElement : public HipHitTextElement {
public:
    // The element starts with old HTML as its text, so a later read-back of readBack can be told
    // from text that was never touched. The view is hidden at once, which leaves SetEditMode as
    // the one place here that shows it.
    HipViewEditedElement(GpkObject *owner, QWidget *parent)
        : HipHitTextElement(owner, engine_text_copy("<p>old</p>")), view(parent) {
        view.hide();
    }
    int SetEditMode(int mode) override {
        modes.push_back(mode);
        if (answer < 0) return answer;
        editing = mode == 1;
        view.setVisible(editing);
        if (!editing) SetText(readBack.c_str(), 0);
        return 0;
    }
    // Null outside an edit, so a caller that asks before SetEditMode(1) has succeeded gets no
    // widget. The cast is needed because a const method hands out a member as a writable widget.
    QWidget *EditView() const override { return editing ? const_cast<QWidget *>(&view) : nullptr; }

    // A member of the element and at the same time a Qt child of the canvas view. Qt deletes
    // children with their parent, so the link has to be cut before the canvas view goes; the
    // fixture's destructor does that.
    QWidget view;
    std::vector<int> modes;
    // Returned by SetEditMode when negative; zero or more lets the mode change go through and 0 is
    // returned.
    int answer = 0;
    bool editing = false;
    std::string readBack = "<p>new</p>";
};

// The script copies its six arguments into globals and counts its calls, so a test can read
// afterwards what the window's edit procedure was told.
const char *const hip_edit_procedure_text =
    "function hip_edit\nargument w, v, x, y, e, k\nbegin\nhip_calls = hip_calls + 1\n"
    "hip_window = w\nhip_value = v\nhip_x = x\nhip_y = y\nhip_event = e\nhip_kind = k\nreturn "
    "yes\nend";

// Sets up a design canvas with one HTML text object whose element is a HipViewEditedElement, and
// sends real Qt mouse events to the view. Tests steer the outcome through the element's answer and
// readBack and look at the edit fields of the window's gpkList.
class HtmlInPlace : public CanvasViewTest {
protected:
    HtmlInPlace() {
        InstallCanvasEditing();
        InstallInPlaceTextEditor();
        EXPECT_EQ(RunScriptText(hip_edit_procedure_text, 0), 1);
        // hip_edit adds 1 to this global, so it needs a number before the first call, and a count
        // left by an earlier test must not carry over.
        RunScriptText("hip_calls = 0", 0);
        window.scriptObject = fresh_object("hip_window");
        window.editProc = engine_text_copy("hip_edit");
        // Without the draw action on this binding a press would not reach the select tool, and no
        // double click could start an edit.
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.tool = CANVAS_TOOL_SELECT;
        fixed_page(400, 300);
        open(500, 400);
        object = text_object(40, 40, 120, 60);
        object->text_kind = TEXT_KIND_HTML;
        // Made after open(), because the element's edit view becomes a child of the canvas view
        // and needs it to exist.
        element = new HipViewEditedElement(object, view.get());
        object->text = element;
        show();
    }
    // An edit may still be open when a test stops at a failed assertion, so it is ended first,
    // while the element and both views are alive. Then the edit view is taken from its parent: it
    // is a member, not a heap object, and deleting the canvas view would otherwise delete it too.
    // The tool handler is unregistered because the registration is not tied to this window.
    ~HtmlInPlace() override {
        EndTextEditing(&window);
        // The element, freed with the objects after the view, owns its edit view.
        element->view.setParent(nullptr);
        engine_free(window.editProc);
        window.editProc = nullptr;
        RegisterToolHandler(CANVAS_TOOL_SELECT, nullptr);
    }
    // Builds a text object with equal page and device geometry and gives it two corner points. The
    // far corner is inclusive: 40, 40, 120, 60 gives the points 40, 40 and 159, 99. The object
    // gets a definition of its own and is appended on top; the caller still has to give it a text
    // element.
    GpkObject *text_object(int x, int y, int w, int h) {
        GpkObject *o = NewGpkObject(&window, G_TEXT);
        o->x = o->dev_x = x, o->y = o->dev_y = y, o->w = o->dev_w = w, o->h = o->dev_h = h;
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        const std::int32_t corners[] = {x, y, x + w - 1, y + h - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        o->definition = fresh_object("hip_text");
        AppendObject(&window, o);
        return o;
    }
    // Takes a page position and adds the page origin to reach view coordinates. On a release the
    // held buttons are already empty, as Qt reports them, while the button that caused the event
    // is still the left one. sendEvent delivers at once, so the effects can be checked on return.
    void mouse(QEvent::Type type, QPoint page) {
        const QPoint at(window.pageOriginX + page.x(), window.pageOriginY + page.y());
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    // Qt reports a double click as press, release, double click, release; the second press comes
    // as the double click event itself.
    void double_click(QPoint page) {
        mouse(QEvent::MouseButtonPress, page);
        mouse(QEvent::MouseButtonRelease, page);
        mouse(QEvent::MouseButtonDblClick, page);
        mouse(QEvent::MouseButtonRelease, page);
    }
    void click(QPoint page) {
        mouse(QEvent::MouseButtonPress, page);
        mouse(QEvent::MouseButtonRelease, page);
    }
    // Looked up afresh on each call, since ending an edit can replace or remove the slot's value.
    Symbol *name_slot() { return slot_value(object->definition, "name"); }

    GpkObject *object;
    HipViewEditedElement *element;
};

TEST_F(HtmlInPlace, ADoubleClickEditsInTheElementsViewAndAClickOutsideReadsTheHtmlBack) {
    // The point lies inside the object's 40 to 159 by 40 to 99 rectangle.
    double_click(QPoint(70, 60));
    ASSERT_EQ(element->modes, std::vector<int>{1});
    EXPECT_EQ(window.gpkList->edit_control, static_cast<void *>(&element->view));
    EXPECT_EQ(window.gpkList->edit_object, object);
    EXPECT_EQ(InPlaceEditorWidget(&window), &element->view);
    EXPECT_TRUE(element->view.isVisible());
    EXPECT_EQ(view->findChildren<QPlainTextEdit *>().size(), 0) << "no plain editor";
    // The edit procedure is not told of an edit that starts well; the refusal test below sees it
    // called.
    EXPECT_EQ(int_of("hip_calls"), 0);
    const QImage editing = grabbed();
    save(editing, "html_in_place_editing");

    // Still on the 400 by 300 page but outside the object, so the press ends the edit instead of
    // landing in it.
    click(QPoint(300, 250));
    EXPECT_EQ(element->modes, (std::vector<int>{1, 0}));
    EXPECT_EQ(window.gpkList->edit_control, nullptr);
    EXPECT_EQ(window.gpkList->edit_object, nullptr);
    EXPECT_FALSE(element->view.isVisible());
    // One line of HTML is stored as a plain string; the next test shows what a line feed changes.
    EXPECT_EQ(value_type(name_slot()), TYPE_CHAR);
    EXPECT_STREQ(value_text(name_slot()), "<p>new</p>");
}

// Ends an edit with three kinds of HTML and checks the type of the value written to the name slot.
// A type of 0 in the table stands for no value left at all.
TEST_F(HtmlInPlace, TheReadBackHtmlIsWrittenAsTextWithLineFeedsAndRemovedWhenEmpty) {
    const struct {
        const char *html;
        int type;
    } cases[] = {{"<p>a</p>\n<p>b</p>", TYPE_TEXT}, {"", 0}, {"<p>c</p>", TYPE_CHAR}};
    for (const auto &c : cases) {
        // The slot starts with the old HTML in each round, so the empty case proves a removal and
        // not just a missing write.
        def_slot(object->definition, "name", make_char("<p>old</p>"), YESSYM, MUSYM);
        element->readBack = c.html;
        EditTextObjectInPlace(&window, object);
        ASSERT_EQ(window.gpkList->edit_control, static_cast<void *>(&element->view)) << c.html;
        EndTextEditing(&window);
        if (c.type == 0) {
            EXPECT_TRUE(is_no_value(name_slot())) << "empty HTML leaves no name";
        } else {
            EXPECT_EQ(value_type(name_slot()), c.type) << c.html;
            EXPECT_STREQ(value_text(name_slot()), c.html);
        }
        // Removes values until none is left, however many the round stored, so that the next
        // def_slot starts from an empty slot.
        while (!is_no_value(name_slot()))
            remove_first_value(object->definition, "name");
    }
    // Outside design mode the definition keeps what it had.
    window.mode = MODE_INPUT;
    def_slot(object->definition, "name", make_char("<p>kept</p>"), YESSYM, MUSYM);
    // readBack is still the last row's <p>c</p>, which differs from the kept text, so a write in
    // input mode would show up in the comparison.
    EditTextObjectInPlace(&window, object);
    EndTextEditing(&window);
    EXPECT_STREQ(value_text(name_slot()), "<p>kept</p>");
    window.mode = MODE_DESIGN;
}

// Runs the four refusal codes through the same double click. The element is asked once with mode
// 1, no edit is recorded and no plain editor opens as a fallback.
TEST_F(HtmlInPlace, ARefusalReachesTheEditProcedureAndNoEditStarts) {
    for (int refusal :
         {HTML_EDIT_ZOOMED, HTML_EDIT_NOT_LOADED, HTML_EDIT_SAME_MODE, HTML_EDIT_NO_VIEW}) {
        RunScriptText("hip_calls = 0", 0);
        element->modes.clear();
        element->answer = refusal;
        double_click(QPoint(70, 60));
        EXPECT_EQ(element->modes, std::vector<int>{1}) << refusal;
        EXPECT_EQ(window.gpkList->edit_control, nullptr) << refusal;
        EXPECT_EQ(window.gpkList->edit_object, nullptr) << refusal;
        EXPECT_EQ(view->findChildren<QPlainTextEdit *>().size(), 0) << refusal;
        ASSERT_EQ(int_of("hip_calls"), 1) << refusal;
        EXPECT_EQ(text_of("hip_window"), get_symbol_name(window.scriptObject));
        EXPECT_EQ(int_of("hip_value"), refusal);
        // The position arguments are 0 and not the clicked point 70, 60; the refusal code travels
        // in the value argument.
        EXPECT_EQ(int_of("hip_x"), 0);
        EXPECT_EQ(int_of("hip_y"), 0);
        EXPECT_EQ(text_of("hip_event"), "error");
        EXPECT_EQ(text_of("hip_kind"), "html");
    }
}

TEST_F(HtmlInPlace, TheInputMessageOpensTheSameEditAndAPlainTextStillGetsItsEditor) {
    EXPECT_EQ(HandleTextMessage(&window, object, "input", 0), 0);
    EXPECT_EQ(window.gpkList->edit_control, static_cast<void *>(&element->view));
    // The message answers 0 again, but the single entry in modes shows that the element was not
    // asked a second time.
    EXPECT_EQ(HandleTextMessage(&window, object, "input", 0), 0);
    EXPECT_EQ(element->modes, std::vector<int>{1}) << "an open edit refuses a second";
    EndTextEditing(&window);

    // It covers x from 200 to 319, clear of the HTML object that ends at 159, so the double click
    // at 230 can hit just this one.
    GpkObject *plain = text_object(200, 40, 120, 60);
    plain->text = new HipHitTextElement(plain, engine_text_copy("words"));
    double_click(QPoint(230, 60));
    // The cast gives null for a widget of another class, so the assertion checks the kind of
    // editor as well as its presence.
    auto *edit = qobject_cast<QPlainTextEdit *>(InPlaceEditorWidget(&window));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "words");
    EXPECT_EQ(element->modes, (std::vector<int>{1, 0})) << "the HTML element is left alone";
    EndTextEditing(&window);
    QApplication::processEvents();
}

TEST_F(HtmlInPlace, ADoubleClickOnTextTellsTheScriptAsTheTextTool) {
    // The script keeps its fourth argument, the tool name it is told, in hip_tool.
    ASSERT_EQ(RunScriptText("function hip_mouse\nargument w, t, e, txt, area, x, y, mods, m9, m10\n"
                            "begin\nhip_tool = txt\nreturn yes\nend",
                            0),
              1);
    window.mouseProc = engine_text_copy("hip_mouse");
    // Called directly, without mouse events, so no press has passed through the tool before it.
    DoubleClickObject(&window, QPoint(70, 60), 0);
    EXPECT_EQ(text_of("hip_tool"), "text");
    // The script hears of the text tool while the window stays on the select tool.
    EXPECT_EQ(window.tool, CANVAS_TOOL_SELECT);
    EXPECT_EQ(window.gpkList->edit_control, static_cast<void *>(&element->view));
    EndTextEditing(&window);
    // The name was allocated by this test, so it is freed here and the pointer cleared before the
    // fixture's teardown can meet it.
    engine_free(window.mouseProc);
    window.mouseProc = nullptr;
}

} // namespace
