// The HTML element over the scripted engine: when it draws, entering and leaving in-place
// editing, the read-back text and the object's growth, its clone, and the verbs and queries.
#include "text/tests/html_element_fixture.h"

#include "text/html_edit_commands.h"
#include "text/html_style_sheet.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr ColorRef PLACEHOLDER = make_color(0x40, 0x00, 0x80);

int count_color(QImage image, QRect area, ColorRef color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += rgb_to_color(image.pixel(x, y)) == color;
    return n;
}

TEST_F(HtmlElementTest, ANewObjectDrawsOnTheScreenOnlyOnceLoadedButPrintsAtOnce) {
    GpkObject *o = html_object("<p>Hello <b>world</b></p>", 20, 20, 200, 60);
    html_of(o).Draw(&window);
    EXPECT_EQ(html_of(o).htmlLoaded, 0);
    EXPECT_TRUE(inked().isEmpty()) << "nothing before the start page completes";
    ASSERT_TRUE(wait_for([&] { return html_of(o).htmlLoaded == 1; }));
    html_of(o).Draw(&window);
    const QRect ink = inked();
    save("html_element_screen");
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(20, 20, 200, 60).contains(ink)) << "drawn inside the object";

    GpkObject *printed = html_object("<p>Printed</p>", 20, 120, 200, 60);
    window.printing = 1;
    html_of(printed).Draw(&window);
    window.printing = 0;
    EXPECT_EQ(html_of(printed).htmlLoaded, 1);
    EXPECT_FALSE(inked(QRect(20, 120, 200, 60)).isEmpty()) << "printed at once";
}

TEST_F(HtmlElementTest, ATransparentObjectShowsTheCanvasThroughItsBody) {
    const ColorRef canvas_color = make_color(0x20, 0xA0, 0x20);
    dc->fillRect({0, 0, WIDTH, HEIGHT}, solid_brush(canvas_color));
    GpkObject *o = html_object("<p style=\"margin:0\">Seen</p>", 20, 20, 200, 60);
    o->transparent = 1;
    o->fgc = 0x000000;
    load(o);
    html_of(o).Draw(&window);
    dc->flush();
    const QImage image = bitmap->image();
    EXPECT_EQ(count_color(image, QRect(20, 20, 200, 60), HTML_TRANSPARENT_KEY), 0);
    EXPECT_GT(count_color(image, QRect(20, 20, 200, 60), canvas_color), 200 * 60 / 2);
    // The glyphs' edges blend with the canvas: no pixel leaves the range between the canvas
    // and the text colour (no white or key halo), and some lie inside it.
    int blended = 0, dark = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 220; ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_LE(qRed(p), 0x20) << x << "," << y;
            ASSERT_LE(qGreen(p), 0xA0) << x << "," << y;
            ASSERT_LE(qBlue(p), 0x20) << x << "," << y;
            blended += qGreen(p) > 0x10 && qGreen(p) < 0x90;
            dark += qGreen(p) <= 0x10;
        }
    EXPECT_GT(dark, 10) << "the text is drawn";
    EXPECT_GT(blended, 10) << "smoothed edges";
}

TEST_F(HtmlElementTest, WithoutTheEngineTheScreenShowsTheHatchAndPrintsNothing) {
    SetHtmlEngineProvider(nullptr);
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    html_of(o).Draw(&window);
    dc->flush();
    const QImage screen = bitmap->image();
    EXPECT_GT(count_color(screen, QRect(10, 10, 100, 40), PLACEHOLDER), 40);
    EXPECT_EQ(count_color(screen, QRect(0, 0, WIDTH, HEIGHT), PLACEHOLDER),
              count_color(screen, QRect(10, 10, 100, 40), PLACEHOLDER));
    clear();
    window.printing = 1;
    html_of(o).Draw(&window);
    window.printing = 0;
    EXPECT_TRUE(inked().isEmpty());
    EXPECT_EQ(html_of(o).editView, nullptr);
}

TEST_F(HtmlElementTest, EnteringEditModeIsRefusedWithItsCodes) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    EXPECT_EQ(html_of(o).SetEditMode(1), HTML_EDIT_NO_VIEW);
    ASSERT_EQ(html_of(o).BeginEdit(&window), 1);
    EXPECT_EQ(html_of(o).SetEditMode(1), HTML_EDIT_NOT_LOADED);
    ASSERT_TRUE(wait_for([&] { return html_of(o).htmlLoaded == 1; }));
    window.zoomX = window.zoomY = 150;
    EXPECT_EQ(html_of(o).SetEditMode(1), HTML_EDIT_ZOOMED);
    EXPECT_EQ(html_of(o).editMode, 0);
    window.zoomX = window.zoomY = 100;
    EXPECT_EQ(html_of(o).SetEditMode(1), 0);
    EXPECT_TRUE(html_of(o).editView->isVisible());
    EXPECT_TRUE(engine()->designMode);
    EXPECT_EQ(html_of(o).SetEditMode(1), HTML_EDIT_SAME_MODE);
    EXPECT_EQ(html_of(o).SetEditMode(0), 0);
    EXPECT_FALSE(html_of(o).editView->isVisible());
    EXPECT_EQ(html_of(o).SetEditMode(0), HTML_EDIT_SAME_MODE);
}

TEST_F(HtmlElementTest, LeavingEditModeReadsTheQuotedHtmlBackAndGrowsOnlyToTallerContent) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    edit(o);
    engine()->setBody(QStringLiteral("<p align=center>taller</p>"), true);
    const int edge = GetSystemMetrics(SM_CYEDGE), x_edge = GetSystemMetrics(SM_CXEDGE);
    engine()->setScrollMetrics(true, {50, 300, 50, 300}, true);
    ASSERT_EQ(html_of(o).SetEditMode(0), 0);
    EXPECT_STREQ(html_of(o).text, "<p align=\"center\">taller</p>");
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 10);
    EXPECT_EQ(o->w, 100) << "narrower content keeps the width";
    EXPECT_EQ(o->h, 300 - 2 * edge + 5);

    ASSERT_EQ(html_of(o).SetEditMode(1), 0);
    engine()->setScrollMetrics(true, {400 + 2 * x_edge, 20, 400, 20}, true);
    ASSERT_EQ(html_of(o).SetEditMode(0), 0);
    EXPECT_EQ(o->w, 400);
    EXPECT_EQ(o->h, 300 - 2 * edge + 5) << "smaller content never shrinks it";
}

TEST_F(HtmlElementTest, TheStyleGoesToTheDocumentWithTheEditingBackground) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    o->fgc = 0xFFFFFF;
    o->bgc = make_color(0x10, 0x20, 0x30);
    edit(o);
    QString style;
    for (const QString &entry : engine()->log)
        if (entry.startsWith(QLatin1String("glue style|"))) style = entry;
    EXPECT_TRUE(style.contains(QLatin1String("background-color:#000000"))) << style.toStdString();
}

TEST_F(HtmlElementTest, ACloneKeepsJustificationAndAlignmentButNoAngleOrView) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    load(o);
    html_of(o).justification = TextLayoutWords::JUSTIFY_CENTER;
    html_of(o).vertical = TextLayoutWords::VERTICAL_BOTTOM;
    html_of(o).rotation = 90;
    GpkObject other;
    std::unique_ptr<CElement> clone(html_of(o).Clone(&other));
    auto *copy = dynamic_cast<CI_Html *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->text, "<p>x</p>");
    EXPECT_EQ(copy->justification, TextLayoutWords::JUSTIFY_CENTER);
    EXPECT_EQ(copy->vertical, TextLayoutWords::VERTICAL_BOTTOM);
    EXPECT_EQ(copy->rotation, 0);
    EXPECT_EQ(copy->editView, nullptr);
    EXPECT_EQ(copy->htmlLoaded, 0);
}

TEST_F(HtmlElementTest, AnElementDeletedDuringAWaitIsNotTouchedAfterIt) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    auto *element = new CI_Html(o, engine_text_copy("<p>y</p>"));
    // The start page's first state change deletes the element inside its own wait.
    QObject guard;
    ASSERT_EQ(element->BeginEdit(&window), 1);
    QObject::connect(
        engine(), &HtmlEngine::readyStateChanged, &guard,
        [&element] {
            delete element;
            element = nullptr;
        },
        Qt::SingleShotConnection);
    window.printing = 1;
    CI_Html *drawn = element;
    drawn->Draw(&window);
    window.printing = 0;
    EXPECT_EQ(element, nullptr);
}

TEST_F(HtmlElementTest, VerbsOutsideEditModeAnswerZeroAndChangeNothing) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    load(o);
    const int before = engine()->log.size();
    for (const char *verb : {"forecolor red", "font", "rule", "select all", "indent", "attr title",
                             "css clear", "table border 1", "insertCode <b>x</b>"})
        EXPECT_EQ(html_of(o).SendEditMessage(verb), 0) << verb;
    EXPECT_EQ(engine()->log.size(), before);
    std::string answer = "stale";
    EXPECT_EQ(*html_of(o).QueryEditState(&answer, "undo label"), "");
}

TEST_F(HtmlElementTest, CommandVerbsSendTheirIdsAndArguments) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    edit(o);
    struct Case {
        const char *verb;
        int id;
        QVariant input;
    };
    const Case cases[] = {
        {"hyperlink page2", IDM_HYPERLINK, QStringLiteral("about:page2")},
        {"hyperlink none", IDM_UNLINK, QVariant()},
        {"forecolor BTNFACE", IDM_FORECOLOR, QStringLiteral("#d4d0c8")},
        {"forecolor foo", IDM_FORECOLOR, QStringLiteral("foo")},
        {"backcolor #102030", IDM_BACKCOLOR, QStringLiteral("#102030")},
        {"fontsize 4", IDM_FONTSIZE, QStringLiteral("4")},
        {"justify center", IDM_JUSTIFYCENTER, QVariant()},
        {"format h2", IDM_BLOCKFMT, QStringLiteral("h2")},
        {"fontStyle italic", IDM_ITALIC, QVariant()},
        {"image pic.png", IDM_IMAGE, QStringLiteral("pic.png")},
        {"rule", IDM_HORIZONTALLINE, QVariant()},
        {"select all", IDM_SELECTALL, QVariant()},
        {"indent", IDM_INDENT, QVariant()},
        {"outdent", IDM_OUTDENT, QVariant()},
        {"list numbers", IDM_ORDERLIST, QVariant()},
        {"list bullets", IDM_UNORDERLIST, QVariant()},
    };
    for (const Case &c : cases) {
        engine()->log.clear();
        engine()->execInputs.clear();
        EXPECT_EQ(html_of(o).SendEditMessage(c.verb), 1) << c.verb;
        ASSERT_EQ(engine()->log.size(), 1) << c.verb;
        EXPECT_EQ(engine()->log[0], QStringLiteral("exec 1 %1").arg(c.id)) << c.verb;
        EXPECT_EQ(engine()->execInputs[0], c.input) << c.verb;
    }
    engine()->log.clear();
    for (const char *refused :
         {"justify middle", "fontStyle x", "select none", "rules", "font ", "css other", "nothing"})
        EXPECT_EQ(html_of(o).SendEditMessage(refused), 0) << refused;
    EXPECT_TRUE(engine()->log.isEmpty());
    EXPECT_EQ(html_of(o).SendEditMessage("font"), 1);
    EXPECT_EQ(engine()->log.value(0), QStringLiteral("exec 1 90 prompt"));
}

TEST_F(HtmlElementTest, TreeVerbsGoThroughTheGlueInUndoUnits) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    edit(o);
    struct Case {
        const char *verb;
        QStringList log;
        QVariant answer;
        int result;
    };
    const Case cases[] = {
        {"attr title", {"begin undo Attribute", "glue attr|false|title|", "end undo"}, 1, 1},
        {"attr a:target _blank",
         {"begin undo Attribute", "glue attr|true|target|_blank", "end undo"},
         1,
         1},
        {"attr title x y",
         {"begin undo Attribute", "glue attr|false|title|x y", "end undo"},
         -5,
         0},
        {"css class Note", {"begin undo Class Name", "glue cssClass|Note", "end undo"}, 1, 1},
        {"css class unknown", {"begin undo Class Name", "glue cssClass|", "end undo"}, 1, 1},
        {"css clear", {"begin undo Cleanup Phrase", "glue cssClear|false", "end undo"}, 1, 1},
        {"css rule .X color:red", {"glue rule|.X|color:red"}, true, 1},
        {"table deleteRow", {"begin undo Modify Table", "glue table|deleteRow|", "end undo"}, 1, 1},
        {"table border 255",
         {"begin undo Modify Table", "glue table|border|255", "end undo"},
         0,
         0},
        {"table bgc red", {"begin undo Modify Table", "glue table|bgc|#ff0000", "end undo"}, 1, 1},
        {"insertCode <b>x</b>", {"glue insertCode|<b>x</b>"}, 1, 1},
        {"paragraph", {"glue paragraph"}, 1, 1},
    };
    const QStringList glue_names = {"attr",  "cssClass",   "cssClear", "rule",
                                    "table", "insertCode", "paragraph"};
    for (const Case &c : cases) {
        for (const QString &name : glue_names)
            engine()->setGlueAnswer(name, c.answer);
        engine()->log.clear();
        EXPECT_EQ(html_of(o).SendEditMessage(c.verb), c.result) << c.verb;
        QStringList log = engine()->log;
        log.removeAll(QStringLiteral("discard undo"));
        EXPECT_EQ(log, c.log) << c.verb;
    }
}

TEST_F(HtmlElementTest, PasteInsertsTheMarkedFragmentAndLeavesTheClipboardAlone) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    edit(o);
    engine()->setGlueAnswer(QStringLiteral("insertCode"), 1);
    const std::string html = "<html><body><!--StartFragment--><b>bold</b><!--EndFragment-->"
                             "</body></html>";
    char header[200];
    const int header_size = 97;
    std::snprintf(header, sizeof header,
                  "Version:0.9\r\nStartHTML:%08d\r\nEndHTML:%08d\r\nStartFragment:%08d\r\n"
                  "EndFragment:%08d\r\n",
                  header_size, header_size + int(html.size()), header_size + int(html.find("<b>")),
                  header_size + int(html.find("<!--EndFragment")));
    ASSERT_EQ(std::strlen(header), std::size_t(header_size));
    engine()->log.clear();
    EXPECT_EQ(html_of(o).SendEditMessage(("paste " + std::string(header) + html).c_str()), 1);
    EXPECT_EQ(engine()->log, QStringList{"glue insertCode|<b>bold</b>"});
    engine()->log.clear();
    EXPECT_EQ(html_of(o).SendEditMessage("paste not clipboard html"), 0);
    EXPECT_TRUE(engine()->log.isEmpty());
}

TEST_F(HtmlElementTest, QueriesAnswerFromCommandStatesAndTheGlue) {
    GpkObject *o = html_object("<p>x</p>", 10, 10, 100, 40);
    edit(o);
    std::string answer;
    const auto ask = [&](const char *query) { return *html_of(o).QueryEditState(&answer, query); };
    engine()->setCommandStatus(HTML_GROUP_DOCUMENT, IDM_BOLD,
                               HTML_COMMAND_ENABLED | HTML_COMMAND_LATCHED);
    engine()->setCommandStatus(HTML_GROUP_DOCUMENT, IDM_ITALIC, HTML_COMMAND_ENABLED);
    EXPECT_EQ(ask("fontStyle bold"), "1");
    EXPECT_EQ(ask("fontStyle italic"), "0");
    EXPECT_EQ(ask("fontStyle underline"), "") << "not enabled";
    EXPECT_EQ(ask("fontStyle x"), "");

    EXPECT_EQ(ask("hyperlink"), "none") << "linking not enabled";
    engine()->setCommandStatus(HTML_GROUP_DOCUMENT, IDM_HYPERLINK, HTML_COMMAND_ENABLED);
    engine()->setGlueAnswer(QStringLiteral("hyperlink"),
                            QVariantList{true, QStringLiteral("about:my%20page")});
    EXPECT_EQ(ask("hyperlink"), "my page");
    engine()->setGlueAnswer(QStringLiteral("hyperlink"),
                            QVariantList{true, QStringLiteral("http://example.org/a")});
    EXPECT_EQ(ask("hyperlink"), "url http://example.org/a");
    engine()->setGlueAnswer(QStringLiteral("hyperlink"), QVariantList{true, QVariant()});
    EXPECT_EQ(ask("hyperlink"), "null");

    engine()->setGlueAnswer(QStringLiteral("attrValue"), QStringLiteral("a photo"));
    EXPECT_EQ(ask("attr alt"), "a photo");
    engine()->log.clear();
    engine()->setGlueAnswer(QStringLiteral("attrValue"), QStringLiteral("none"));
    EXPECT_EQ(ask("attr a:href"), "none");
    EXPECT_EQ(engine()->log.value(0), QStringLiteral("glue attrValue|true|href"));

    engine()->setGlueAnswer(QStringLiteral("imageSource"), QStringLiteral("my%20pic.png"));
    EXPECT_EQ(ask("image"), "my pic.png");
    engine()->setGlueAnswer(QStringLiteral("imageSource"), QVariant());
    EXPECT_EQ(ask("image"), "none");

    EXPECT_EQ(ask("selection"), "None");
    engine()->setSelection(QStringLiteral("Text"), {}, {});
    EXPECT_EQ(ask("selection"), "Text");

    engine()->setGlueAnswer(QStringLiteral("blockFormats"),
                            QVariantList{QStringLiteral("p"), QStringLiteral("h1")});
    EXPECT_EQ(ask("format commands"), "p\r\nh1\r\n");
    engine()->setUndoDescriptions(QStringLiteral("Typing"), QStringLiteral("Paste"));
    EXPECT_EQ(ask("undo label"), "Typing");
    EXPECT_EQ(ask("redo label"), "Paste");
    EXPECT_EQ(ask("no such query"), "");
}

} // namespace
