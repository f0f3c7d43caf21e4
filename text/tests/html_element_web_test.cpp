// The HTML element on the real engine: a page with an object grabbed offscreen and printed to
// PDF shows its text, and editing it in place with verbs changes the HTML read back.
#include "text/tests/text_fixture.h"

#include "canvas/editing/drawing_tools.h"
#include "canvas/editing/in_place_text.h"
#include "canvas/editing_seams.h"
#include "canvas/tests/script_variables.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/html/web_html_engine.h"
#include "text/html_element.h"
#include "text/html_host/oie_ms_html_core.h"

#include "records/gpk_records.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Polls up to 200 times with 25 ms between tries, so it gives up after about five seconds.
// QTest::qWait runs the event loop, without which the web engine's asynchronous answers would not
// arrive. The condition is evaluated once more at the end, so it must bear being called
// repeatedly.
template <typename Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 200 && !condition(); ++i)
        QTest::qWait(25);
    return condition();
}

// Writes nothing unless the environment variable names a folder. The result of save() is ignored,
// so an unwritable folder does not fail a test.
void keep_picture(const QImage &image, const char *name) {
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Dark pixels in the area: where text is.
int dark_pixels(const QImage &image, QRect area) {
    int n = 0;
    // QRect::bottom() and right() name the last row and column inside, hence <=. For QRect(20, 20,
    // 240, 80) the loops run over y 20..99 and x 20..259; the area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// A test calls make() first, then load(), and only then run() or query(), because these reach the
// page through the object's edit view. The object is drawn into the fixture's bitmap, while the
// edit view is looked at through the canvas widget.
class WebHtmlElement : public TextCanvasTest {
protected:
    WebHtmlElement() {
        SetHtmlEngineProvider(WebHtmlEngineProvider());
        std::uint32_t count = 0;
        // The call fills count, so it has to come before the lambda, which copies count and the
        // table pointer. The lambda outlives this constructor and must not refer to its locals; an
        // ordinal not in the table yields null.
        const OrdinalExport *table = zarnImg_ordinal_table(&count);
        BindImagingCalls([=](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (table[i].ordinal == ordinal) return table[i].function;
            return nullptr;
        });
        // The canvas is really shown, since a child widget counts as visible only when its
        // ancestors are, and tests ask the edit view for isVisible().
        canvas = std::make_unique<QWidget>();
        canvas->resize(WIDTH, HEIGHT);
        canvas->show();
        window.view = canvas.get();
    }
    ~WebHtmlElement() override {
        // Editing ends while the canvas still exists. window.view is cleared before the widget is
        // destroyed so that it does not dangle, and the engine provider is taken away last. A test
        // that stopped before make() has no object.
        if (object) html().EndEdit();
        window.view = nullptr;
        canvas.reset();
        SetHtmlEngineProvider(nullptr);
    }
    // The cast is unchecked: it holds only after make() has put a CI_Html into object->text.
    CI_Html &html() { return *static_cast<CI_Html *>(object->text); }
    void make(const char *body) {
        // Replaces the text that text_object() created with a CI_Html, deleting the former one
        // first. The box 20, 20, 240, 80 is the one in which the tests count pixels. A second call
        // redirects object, so a caller that still needs the first one has to keep its pointer.
        object = text_object("", 20, 20, 240, 80);
        delete object->text;
        object->text = new CI_Html(object, engine_text_copy(body));
        object->text_kind = TEXT_KIND_HTML;
        object->transparent = 0;
    }
    // The start page, the load of the HTML and the glue's channel.
    void load() {
        // This first Draw starts the load, which goes on in the event loop; hence the polling of
        // htmlLoaded and then of the ready state. A failed ASSERT leaves this helper, not the
        // calling test.
        html().Draw(&window);
        ASSERT_TRUE(eventually([&] { return html().htmlLoaded == 1; }));
        ASSERT_TRUE(eventually([&] { return html().editView->GetReadyState() == 4; }));
        // A fixed wait, because the channel has no state that is polled here.
        QTest::qWait(200);
    }
    void run(const QString &script) {
        // The cast gives null for an engine of another class, which the ASSERT reports before the
        // page is used.
        auto *engine = qobject_cast<WebHtmlEngine *>(html().editView->engine());
        ASSERT_TRUE(engine);
        // runJavaScript returns before the script has run; its callback sets the flag while
        // eventually() runs the event loop. The script's value is dropped, so tests learn its
        // effect through query() or the HTML read back.
        bool done = false;
        // Page scripts are off: the test's own script runs where the host's glue does.
        engine->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                      [&](const QVariant &) { done = true; });
        ASSERT_TRUE(eventually([&] { return done; }));
        // Leaves time for what the script set off, such as a changed selection, to get to the host
        // before the next verb or query.
        QTest::qWait(100);
    }
    std::string text_of_slot(const char *slot) {
        // A null text becomes an empty string, since std::string must not be built from null.
        const char *text = value_text(slot_value(object->definition, slot));
        return text ? text : "";
    }
    // The object as the canvas draws it.
    QImage drawn() {
        // Clears the ink of earlier drawings, then flushes so that the bitmap holds the new one.
        // copy() detaches the picture from the bitmap, which later drawings overwrite.
        clear();
        html().Draw(&window);
        dc->flush();
        return bitmap->image().copy();
    }
    std::string query(const char *q) {
        std::string answer;
        // The answer is copied through the returned pointer before the local string ends.
        return *html().QueryEditState(&answer, q);
    }

    std::unique_ptr<QWidget> canvas;
    // Members are initialised before the constructor's body, so this takes Imaging() as it stood
    // before BindImagingCalls changed it; it is destroyed after the destructor's body.
    HookSwap<ImagingCalls> saved_imaging{Imaging()};
    GpkObject *object = nullptr;
};

TEST_F(WebHtmlElement, TheObjectShowsItsTextOnScreenAndInPrint) {
    make("<p>Hello <b>world</b></p>");
    load();
    // The Draw in load() came before the HTML was loaded; this one puts the loaded text into the
    // bitmap.
    html().Draw(&window);
    dc->flush();
    const QImage screen = bitmap->image();
    keep_picture(screen, "html_object_screen");
    const QRect box(20, 20, 240, 80);
    EXPECT_GT(dark_pixels(screen, box), 40);
    // Equal counts for the whole canvas and for the box mean that no dark pixel lies outside the
    // box.
    EXPECT_EQ(dark_pixels(screen, QRect(0, 0, WIDTH, HEIGHT)), dark_pixels(screen, box));
    // "world" is bold: more ink than the same words all plain.
    const int styled = dark_pixels(screen, box);
    // make() redirects object to the new plain text, so the styled one is kept here and the two
    // are swapped back. Afterwards object is the styled one again, for html() and the destructor,
    // and plain is the one without bold.
    GpkObject *plain = object;
    make("<p>Hello world</p>");
    std::swap(plain, object);
    static_cast<CI_Html *>(plain->text)->Draw(&window);
    ASSERT_TRUE(eventually([&] { return static_cast<CI_Html *>(plain->text)->htmlLoaded == 1; }));
    // Both objects share the same box, so the styled text's ink must go before the plain one is
    // counted.
    clear();
    static_cast<CI_Html *>(plain->text)->Draw(&window);
    dc->flush();
    EXPECT_GT(styled, dark_pixels(bitmap->image(), box));
    // The destructor ends editing for object alone, so the second element is ended here.
    static_cast<CI_Html *>(plain->text)->EndEdit();

    testing_support::TempFolder folder;
    const QString pdf = QString::fromStdString(folder.file("page.pdf"));
    {
        // The block's end matters: destroying the writer completes the PDF, which pdftoppm reads
        // afterwards. The printer context is declared later and so goes before the writer it draws
        // on.
        QPdfWriter writer(pdf);
        // Writing at 96 dpi and rasterising with -r 96 keeps lengths equal to those on the screen,
        // so the same box size serves for counting.
        writer.setResolution(96);
        DrawContext printer(writer);
        window.printing = 1;
        window.UseOutsideDC(&printer, nullptr);
        html().changed = 1;
        html().Draw(&window);
        // The window gets the bitmap's context back before the printer context goes out of scope.
        window.ReturnOutsideDC(nullptr);
        window.UseOutsideDC(dc.get(), nullptr);
        window.printing = 0;
    }
    const QString png = QString::fromStdString(folder.file("page"));
    // Needs pdftoppm on the path: execute() returns a negative value if it cannot start. With
    // -singlefile the picture is named page.png, without a page number.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, png}), 0);
    const QImage printed(png + ".png");
    ASSERT_FALSE(printed.isNull());
    keep_picture(printed, "html_object_print");
    EXPECT_GT(dark_pixels(printed, QRect(20, 20, 240, 80)), 40);
}

// Edits in two sessions, the second starting from the HTML that the first one read back.
TEST_F(WebHtmlElement, EditingWithVerbsChangesTheHtmlReadBack) {
    make("<p title=\"t\">Hello world</p>");
    load();
    ASSERT_EQ(html().SetEditMode(1), 0);
    QTest::qWait(200);
    EXPECT_EQ(query("selection"), "None");
    // Offsets 0 to 5 of the text node "Hello world" cover "Hello".
    run("var p = document.querySelector('p'), r = document.createRange();"
        "r.setStart(p.firstChild, 0); r.setEnd(p.firstChild, 5);"
        "getSelection().removeAllRanges(); getSelection().addRange(r);");
    EXPECT_EQ(html().SendEditMessage("fontStyle bold"), 1);
    // The verb's return value does not show that the page has already changed, so the query is
    // polled until the selection reports bold.
    ASSERT_TRUE(eventually([&] { return query("fontStyle bold") == "1"; }));
    ASSERT_EQ(html().SetEditMode(0), 0);
    // The text is read after edit mode has been left, which is when it holds the edited HTML.
    EXPECT_NE(std::string(html().text).find("<b>Hello</b> world"), std::string::npos)
        << html().text;
    ASSERT_EQ(html().SetEditMode(1), 0);
    // Finds the b element that the first session created, which shows that the edit survived
    // leaving and entering edit mode.
    run("var b = document.querySelector('b'), r = document.createRange();"
        "r.selectNodeContents(b); getSelection().removeAllRanges(); getSelection().addRange(r);");
    EXPECT_EQ(html().SendEditMessage("css class Note"), 1);
    // The paragraph's last child is now the text " world"; offset 1 puts a collapsed caret before
    // the "w", outside the b element, so that the verbs below act on the paragraph.
    run("var p = document.querySelector('p'), r = document.createRange();"
        "r.setStart(p.lastChild, 1); r.collapse(true);"
        "getSelection().removeAllRanges(); getSelection().addRange(r);");
    // Without a value the verb removes the attribute: title="t" is gone from the text at the end.
    EXPECT_EQ(html().SendEditMessage("attr title"), 1);
    EXPECT_EQ(query("attr tagName"), "P");
    ASSERT_EQ(html().SetEditMode(0), 0);
    const std::string text = html().text;
    EXPECT_NE(text.find("class=\"Note\""), std::string::npos) << text;
    EXPECT_EQ(text.find("title="), std::string::npos) << text;
}

TEST_F(WebHtmlElement, TableVerbsKeepTheLastRowAndRefuseBordersOutOfRange) {
    // One row of two cells, so deleteRow meets the last row, and a link outside the table for the
    // attribute verbs.
    make("<table border=\"1\"><tr><td>a</td><td>b</td></tr></table><p><a href=\"x\">l</a></p>");
    load();
    ASSERT_EQ(html().SetEditMode(1), 0);
    QTest::qWait(200);
    run("var td = document.querySelector('td'), r = document.createRange();"
        "r.setStart(td.firstChild, 0); r.collapse(true);"
        "getSelection().removeAllRanges(); getSelection().addRange(r);");
    // The verb answers 1 although the row stays; the "<tr>" found at the end proves that it was
    // kept.
    EXPECT_EQ(html().SendEditMessage("table deleteRow"), 1);
    // 255 is refused with 0, while 0 is a valid width and ends up in the HTML as border="0".
    EXPECT_EQ(html().SendEditMessage("table border 255"), 0);
    EXPECT_EQ(html().SendEditMessage("table border 0"), 1);
    EXPECT_EQ(html().SendEditMessage("table insertCol"), 1);
    run("var a = document.querySelector('a'), r = document.createRange();"
        "r.setStart(a.firstChild, 0); r.collapse(true);"
        "getSelection().removeAllRanges(); getSelection().addRange(r);");
    EXPECT_EQ(html().SendEditMessage("attr a:target _blank"), 1);
    EXPECT_EQ(query("attr a:target"), "_blank");
    // The caret is in a link, not an image, and the query answers the word "none".
    EXPECT_EQ(query("attr alt"), "none");
    // A find() result of 0 means that the answer starts with these names, separated by CR LF.
    EXPECT_EQ(query("format commands").find("p\r\nh1\r\n"), 0u);
    ASSERT_EQ(html().SetEditMode(0), 0);
    const std::string text = html().text;
    EXPECT_NE(text.find("<tr>"), std::string::npos) << text;
    EXPECT_NE(text.find("border=\"0\""), std::string::npos) << text;
    EXPECT_NE(text.find("target=\"_blank\""), std::string::npos) << text;
    // Either cell may serve as template: from a, b the row becomes a, a, b or a, b, b, and both
    // are accepted.
    EXPECT_EQ(std::string(text).find("<td>a</td><td>a</td>") != std::string::npos ||
                  text.find("<td>b</td><td>b</td>") != std::string::npos,
              true)
        << "the new column copies its template cell: " << text;
}

TEST_F(WebHtmlElement, ASelectedImageAnswersItsAttributesAndCodeGoesAfterTheText) {
    make("<p>Text <img src=\"my%20pic.png\" alt=\"a photo\" width=\"10\" height=\"10\"></p>"
         "<p>last</p>");
    load();
    ASSERT_EQ(html().SetEditMode(1), 0);
    QTest::qWait(200);
    // Imitates a press on the image; bubbles lets listeners on its ancestors get the event too.
    // The selection then reports "Control", not a text range.
    run("document.querySelector('img').dispatchEvent("
        "new MouseEvent('mousedown', {bubbles: true}));");
    ASSERT_TRUE(eventually([&] { return query("selection") == "Control"; }));
    EXPECT_EQ(query("attr alt"), "a photo");
    // The image's name comes back decoded: my%20pic.png is answered as "my pic.png".
    EXPECT_EQ(query("image"), "my pic.png");
    // The selected image is in the first paragraph, yet the code lands behind the last one.
    EXPECT_EQ(html().SendEditMessage("insertCode <i>z</i>"), 1);
    ASSERT_EQ(html().SetEditMode(0), 0);
    const std::string text = html().text;
    EXPECT_NE(text.find("last</p><i>z</i>"), std::string::npos) << text;
}

TEST_F(WebHtmlElement, EditingStartedOnTheCanvasShowsTheViewAndEndsWithTheHtmlInTheDefinition) {
    // The script function stores the value and the event it is called with in hw_value and
    // hw_event, where the test reads them. window.editProc names it below.
    ASSERT_EQ(RunScriptText("function hw_edit\nargument w, v, x, y, e, k\nbegin\n"
                            "hw_value = v\nhw_event = e\nreturn yes\nend",
                            0),
              1);
    RunScriptText("hw_value = 0", 0);
    window.editProc = engine_text_copy("hw_edit");
    make("<p>Hello world</p>");
    object->definition = fresh_object("hw_text");
    load();
    // At 150 % editing is refused: no edit control is set, and the edit procedure gets an "error"
    // event with HTML_EDIT_ZOOMED.
    window.zoomX = window.zoomY = 150;
    EditTextObjectInPlace(&window, object);
    EXPECT_EQ(window.gpkList->edit_control, nullptr) << "no edit at 150 %";
    EXPECT_EQ(int_of("hw_value"), HTML_EDIT_ZOOMED);
    EXPECT_EQ(text_of("hw_event"), "error");
    window.zoomX = window.zoomY = 100;

    EditTextObjectInPlace(&window, object);
    ASSERT_EQ(html().editMode, 1);
    // The pointer is used again after the editing has ended, so this test counts on the view being
    // hidden then, not deleted.
    QWidget *view = html().editView;
    ASSERT_EQ(window.gpkList->edit_control, static_cast<void *>(view));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->geometry().intersects(QRect(20, 20, 240, 80))) << "over the object";
    QTest::qWait(300);
    // grab() also paints child widgets, so the picture contains the edit view.
    const QImage shown = canvas->grab().toImage();
    keep_picture(shown, "html_object_editing");
    EXPECT_GT(dark_pixels(shown, view->geometry()), 40) << "the text shows in the view";
    run("var p = document.querySelector('p'), r = document.createRange();"
        "r.setStart(p.firstChild, 0); r.setEnd(p.firstChild, 5);"
        "getSelection().removeAllRanges(); getSelection().addRange(r);");
    EXPECT_EQ(html().SendEditMessage("fontStyle bold"), 1);
    ASSERT_TRUE(eventually([&] { return query("fontStyle bold") == "1"; }));

    // Ending through the window, not by SetEditMode(0), also brings the HTML into the definition's
    // "name" slot.
    EndTextEditing(&window);
    EXPECT_EQ(html().editMode, 0);
    EXPECT_EQ(window.gpkList->edit_control, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_NE(text_of_slot("name").find("<b>Hello</b> world"), std::string::npos)
        << text_of_slot("name");
    // The name was allocated by engine_text_copy. It is released and the pointer cleared, so that
    // nothing later reads freed memory.
    engine_free(window.editProc);
    window.editProc = nullptr;
}

// The ink's box among the area's dark pixels.
QRect dark_box(const QImage &image, QRect area) {
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. An area
    // without dark pixels returns it unchanged, which callers test with isEmpty().
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) box |= QRect(x, y, 1, 1);
    return box;
}

// The editor shows the text where the canvas drew it and at its size: a paragraph keeps its
// margin above, a table's cells the body's font.
TEST_F(WebHtmlElement, EditingShowsTheTextWhereAndAsLargeAsTheCanvasDrewIt) {
    make("<p>Hello world</p><table><tr><td>Tea for two</td></tr></table>");
    object->definition = fresh_object("hw_place");
    load();
    const QImage canvas_picture = drawn();
    const QRect box(20, 20, 240, 80);
    const QRect drawn_ink = dark_box(canvas_picture, box);
    ASSERT_FALSE(drawn_ink.isEmpty());
    ASSERT_EQ(html().SetEditMode(1), 0);
    QTest::qWait(300);
    const QImage editing = canvas->grab().toImage();
    keep_picture(canvas_picture, "html_place_canvas");
    keep_picture(editing, "html_place_editing");
    // Leaves out 2 pixels at each side of the view, since a dark edge there would stretch the
    // ink's box to the whole view.
    const QRect edited_ink = dark_box(editing, html().editView->geometry().adjusted(2, 2, -2, -2));
    ASSERT_FALSE(edited_ink.isEmpty());
    // The two pictures come from different renderers, so position and height may differ by 2
    // pixels and the width by 4.
    EXPECT_LE(std::abs(edited_ink.top() - drawn_ink.top()), 2) << "where the canvas drew it";
    EXPECT_LE(std::abs(edited_ink.left() - drawn_ink.left()), 2);
    EXPECT_LE(std::abs(edited_ink.height() - drawn_ink.height()), 2) << "as large";
    EXPECT_LE(std::abs(edited_ink.width() - drawn_ink.width()), 4);
    ASSERT_EQ(html().SetEditMode(0), 0);
}

// The keys a user types right after the editor opened reach it, with no click inside first;
// Escape ends the editing and the canvas shows the edit.
TEST_F(WebHtmlElement, EditingTypedKeysLandInTheEditorAsItOpens) {
    make("<p>Hello</p>");
    object->definition = fresh_object("hw_typed");
    load();
    const QImage before = drawn();
    // The user works in the canvas's window: it is the active one.
    canvas->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(canvas.get()));
    EditTextObjectInPlace(&window, object);
    ASSERT_EQ(html().editMode, 1);
    QWidget *view = html().editView;
    // The focus is on a widget inside the view, not on the view itself. The keys are therefore
    // sent to that inner widget.
    ASSERT_TRUE(eventually([&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && view->isAncestorOf(focus);
    })) << "the editor has the keyboard focus";
    QWidget *keys = QApplication::focusWidget();
    // The caret has to stand at the text's end for "Hello" to become "Hello and welcome".
    // Ctrl+Shift+Left then selects the last word and Ctrl+B makes it bold.
    QTest::keyClicks(keys, " and welcome");
    QTest::keyClick(keys, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(keys, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(eventually([&] { return query("fontStyle bold") == "1"; }));
    QTest::keyClick(keys, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return html().editMode == 0; })) << "Escape ends the editing";
    EXPECT_NE(text_of_slot("name").find("Hello and <b>welcome</b>"), std::string::npos)
        << text_of_slot("name");
    const QImage after = drawn();
    keep_picture(before, "html_typed_before");
    keep_picture(after, "html_typed_after");
    const QRect box(20, 20, 240, 80);
    EXPECT_GT(dark_pixels(after, box), dark_pixels(before, box) + 40) << "the new words show";
}

} // namespace
