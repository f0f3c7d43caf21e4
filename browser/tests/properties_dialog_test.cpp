// The item properties dialog: the markup written as rich text, its place and size, and what a
// user sees of a camera file's properties, grabbed and set beside a picture drawn from the
// same text runs.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/tags/thumbnail_properties_dlg.h"
#include "browser/util/work_area.h"
#include "browser/views/push_pin_button.h"
#include "property_rows.h"
#include "test_item.h"

#include "platform/base/registry.h"
#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text run of the document: its text, where its block starts, and its format.
struct TextRun {
    QString text;
    QTextCharFormat format;
    // A handle into the document, not a copy: once the text is replaced, the runs have to be
    // gathered anew.
    QTextBlock block;
    int start = 0; // in the block
};

// Qt splits a block where the format changes, so a bold name and its plain value come out as two
// runs, and an empty line gives none. Fragment positions count from the start of the document, so
// the block's position is taken off.
std::vector<TextRun> RunsOf(const QTextDocument &document) {
    std::vector<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat(), block,
                            it.fragment().position() - block.position()});
    return runs;
}

// Matches the whole text of a run, its tab included, and gives the first one or null. The pointer
// leads into the vector, which must live as long as it is used.
const TextRun *FindRun(const std::vector<TextRun> &runs, const QString &text) {
    for (const TextRun &run : runs)
        if (run.text == text) return &run;
    return nullptr;
}

// Where a run's first character stands in its block's first line.
qreal RunX(const TextRun &run, int offset = 0) {
    // The layout must have been made, so the dialog is shown before this is asked. An offset of
    // the run's full length gives the place just after its last character.
    const QTextLayout *layout = run.block.layout();
    const QTextLine line = layout->lineForTextPosition(run.start + offset);
    return layout->position().x() + line.cursorToX(run.start + offset);
}

// Gives each test an empty settings folder and no browser window, so that places and sizes start
// from the defaults and nothing reaches the real settings. What was there before is put back
// afterwards.
class PropertiesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
        // The window is put back in TearDown because a test may point this at a local window,
        // which is gone by then.
        saved_browser = theBrowserApp().m_browserWindow;
        theBrowserApp().m_browserWindow = nullptr;
    }
    void TearDown() override {
        theBrowserApp().m_browserWindow = saved_browser;
        platform_set_registry_folder(saved_registry);
    }
    QRect WorkArea() const { return theBrowserApp().GetMonitorWorkArea(); }

    testing_support::TempFolder registry{"properties-dialog"};
    std::string saved_registry;
    QWidget *saved_browser = nullptr;
};

// The number in a colour mark keeps red in its lowest byte, so 255 is pure red; 65280, used
// further down, is 255 * 256 and so pure green.
const std::string kSample = Heading("File Properties") + Row("Name", "b.jpg") +
                            Row("File Size", "1,234 Bytes") + Heading("Image Properties") +
                            Row("Width", "16 pixels") +
                            Row("Transparent Color", "#clr_sta#255#clr_end#R:255, G:0, B:0");

} // namespace

TEST(WorkArea, APlaceIsMovedIntoTheWorkAreaByFourRulesInOrder) {
    const QRect area(0, 0, 1000, 800);
    // The rules run in the order bottom, right, top, left. A place 1000 high at y = 10 is first
    // pushed up to 800 - 1000 = -200 and then brought down to 0, so its top stays in reach. The
    // left rule acts only when nothing is visible: -500 + 350 is below 0, while -100 + 350 = 250
    // is not.
    struct Case {
        QRect place, moved;
    } cases[] = {
        {{10, 20, 350, 400}, {10, 20, 350, 400}},
        {{10, 600, 350, 400}, {10, 400, 350, 400}},   // below: up to the bottom
        {{900, 20, 350, 400}, {650, 20, 350, 400}},   // right: back to the right edge
        {{10, -50, 350, 400}, {10, 0, 350, 400}},     // above: down to the top
        {{-500, 20, 350, 400}, {0, 20, 350, 400}},    // wholly left: to the left edge
        {{-100, 20, 350, 400}, {-100, 20, 350, 400}}, // partly left stays
        {{10, 10, 350, 1000}, {10, 0, 350, 1000}},    // taller than the area: top wins
        {{900, 700, 350, 400}, {650, 400, 350, 400}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoveIntoWorkArea(c.place, area), c.moved) << c.place.x() << "," << c.place.y();
}

TEST_F(PropertiesDialog, TheMarkupBecomesHeadingsBoldNamesAndValuesAfterATab) {
    CThumbnailPropertiesDlg dialog;
    // The second argument true replaces the text, and false adds to it.
    dialog.FormatProperties(kSample, true);
    const QTextDocument &document = *dialog.GetRichEditCtrl()->document();
    // A heading has an empty line before and after it, a row is its name, a colon, a tab and the
    // value, and the colour mark has become a square character.
    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("\nFile Properties\n\nName:\tb.jpg\nFile Size:\t1,234 Bytes\n"
                             "\nImage Properties\n\nWidth:\t16 pixels\n"
                             "Transparent Color:\t\u25A0R:255, G:0, B:0\n"));
    const std::vector<TextRun> runs = RunsOf(document);
    for (const char *heading : {"File Properties", "Image Properties"}) {
        const TextRun *run = FindRun(runs, heading);
        ASSERT_TRUE(run) << heading;
        EXPECT_EQ(run->format.fontWeight(), QFont::Bold);
        EXPECT_TRUE(run->format.fontUnderline());
    }
    // The tab belongs to the bold run of the name, so it has to be part of the text searched for.
    const TextRun *name = FindRun(runs, "Name:\t");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(name->format.fontUnderline());
    const TextRun *value = FindRun(runs, "b.jpg");
    ASSERT_TRUE(value);
    EXPECT_NE(value->format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(value->format.fontUnderline());
    const TextRun *square = FindRun(runs, QString(QChar(0x25A0)));
    ASSERT_TRUE(square);
    // The square takes its colour from the number in the mark, not from the text that follows it.
    EXPECT_EQ(square->format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(square->format.fontPointSize(), 16);

    // Appending adds at the end; replacing starts again.
    dialog.FormatProperties(Heading("More") + Row("X", "y"), false);
    EXPECT_TRUE(document.toPlainText().endsWith("\nMore\n\nX:\ty\n"));
    dialog.FormatProperties(Heading("More") + Row("X", "y"), true);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\nMore\n\nX:\ty\n"));
}

TEST_F(PropertiesDialog, EmptyTextsMissingHeadingsAndColouredHeadings) {
    CThumbnailPropertiesDlg dialog;
    // Held over several calls, which works because FormatProperties refills this document and does
    // not put another in its place.
    const QTextDocument &document = *dialog.GetRichEditCtrl()->document();
    dialog.FormatProperties("", true);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\nNone"));
    // Rows belong under a heading. This text has a row before any heading and then a heading that
    // is never closed, so nothing is left to show.
    dialog.FormatProperties(Row("Name", "b.jpg") + "#sct_sta#never ends", true);
    EXPECT_EQ(document.toPlainText(), QString()) << "no heading, nothing shown";
    // Text before the first heading is dropped, and so is a name at the end whose closing mark is
    // missing. The complete row between them stays.
    dialog.FormatProperties("text before" + Heading("Only") + Row("A", "1") + "#prn_sta#B:", true);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\nOnly\n\nA:\t1\n"));
    // A colour inside the heading puts a tab and a square after its text. Such a heading is bold
    // but not underlined, and no empty line follows it.
    dialog.FormatProperties("#sct_sta#Palette#clr_sta#65280#clr_end##sct_end#" + Row("A", "1"),
                            true);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\nPalette\t\u25A0\nA:\t1\n"));
    const std::vector<TextRun> runs = RunsOf(document);
    const TextRun *heading = FindRun(runs, "Palette\t");
    const TextRun *square = FindRun(runs, QString(QChar(0x25A0)));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->format.foreground().color(), QColor(0, 255, 0));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(heading->format.fontUnderline());
}

TEST_F(PropertiesDialog, TheValueColumnMovesForTheWholeTextWithTheWidth) {
    CThumbnailPropertiesDlg dialog;
    dialog.show();
    dialog.resize(420, 400);
    dialog.FormatProperties(kSample, true);
    // The left margin and the opposite indent cancel out on a block's first line, so names begin
    // at the edge while wrapped lines begin under the value. An ASSERT in here leaves just the
    // lambda, not the test.
    auto tabs_of_every_block = [&](qreal expected) {
        const QTextDocument &document = *dialog.GetRichEditCtrl()->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            ASSERT_EQ(format.tabPositions().size(), 2);
            EXPECT_EQ(format.tabPositions()[0].position, expected);
            EXPECT_EQ(format.leftMargin(), expected);
            EXPECT_EQ(format.textIndent(), -expected);
        }
    };
    // Tab places are kept in twips, 1440 to the inch. At 96 pixels an inch, 3000 twips are 200
    // pixels, and the 2000 of the narrow dialog are 133.
    EXPECT_EQ(dialog.GetFirstTab(), 3000);
    EXPECT_EQ(dialog.GetSecondTab(), 3500);
    tabs_of_every_block(200);
    // The column switches between a width of 360 and one of 370. The text is not formatted again
    // here, so the resize itself has to move the tabs of the existing blocks.
    dialog.resize(360, 400);
    EXPECT_EQ(dialog.GetFirstTab(), 2000);
    EXPECT_EQ(dialog.GetSecondTab(), 2500);
    tabs_of_every_block(133);
    // Widening the dialog again must bring the wide column back, so the switch works both ways.
    dialog.resize(370, 400);
    tabs_of_every_block(200);
}

TEST_F(PropertiesDialog, ItOpensAtTheBrowsersCornerInsideTheWorkAreaAndOnlyHides) {
    const QRect area = WorkArea();
    ASSERT_FALSE(area.isEmpty());
    QWidget browser;
    browser.move(area.topLeft() + QPoint(30, 20));
    theBrowserApp().m_browserWindow = &browser;
    {
        CThumbnailPropertiesDlg dialog;
        // With nothing in the settings the size is 350 by 400 and the place is the browser's top
        // left corner.
        EXPECT_EQ(dialog.geometry(), QRect(area.topLeft() + QPoint(30, 20), QSize(350, 400)));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(dialog.windowFlags() & Qt::Tool);
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        dialog.resize(100, 100);
        EXPECT_EQ(dialog.size(), QSize(300, 200)) << "never smaller than 300 by 200";
    }
    // Far right and low: moved back inside, its size kept.
    browser.move(area.right() - 100, area.bottom() - 100);
    {
        // Made anew because the place is worked out when the dialog is built; moving the browser
        // later would not show this.
        CThumbnailPropertiesDlg dialog;
        // Written with x plus width because QRect's right() and bottom() name the last pixel
        // inside, one less than the edge.
        EXPECT_EQ(dialog.geometry(),
                  QRect(area.x() + area.width() - 350, area.y() + area.height() - 400, 350, 400));
    }
    // The place comes from the settings and is only read.
    browser.move(area.topLeft());
    // The four values differ from the defaults and from one another, so a value that was ignored
    // or swapped would show.
    WriteBrowserInt(BROWSER_SECTION, "PropertyDlgXCoord", 40);
    WriteBrowserInt(BROWSER_SECTION, "PropertyDlgYCoord", 50);
    WriteBrowserInt(BROWSER_SECTION, "PropertyDlgWidth", 320);
    WriteBrowserInt(BROWSER_SECTION, "PropertyDlgHeight", 260);
    CThumbnailPropertiesDlg dialog;
    EXPECT_EQ(dialog.geometry(), QRect(area.topLeft() + QPoint(40, 50), QSize(320, 260)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(500, 300);
    // The grip in the corner, Close just above it, the text above Close, all inside.
    const QRect grip = dialog.SizeGrip()->geometry();
    const QRect button = dialog.CloseButton()->geometry();
    const QRect text = dialog.GetRichEditCtrl()->geometry();
    // The corner of a 500 by 300 dialog is (499, 299), since QRect's corner is the last pixel
    // inside.
    EXPECT_EQ(grip.bottomRight(), QPoint(499, 299));
    // One empty row lies between Close and the grip, and by the same counting eight lie between
    // the text and Close.
    EXPECT_EQ(button.bottom() + 1, grip.top() - 1);
    EXPECT_EQ(text.bottom() + 1, button.top() - 8);
    EXPECT_TRUE(dialog.rect().contains(text)) << "the scroll bar stays in sight";
    EXPECT_EQ(text.right(), button.right());
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.size(), QSize(500, 300)) << "hidden, it keeps its size";
    // The dialog is now 500 wide, yet the setting still says 320: closing does not write the place
    // back.
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "PropertyDlgWidth", 0), 320);
    // Text given while the dialog is hidden must be there when it is shown again.
    dialog.FormatProperties(Heading("Next") + Row("Name", "c.png"), true);
    dialog.show();
    EXPECT_EQ(dialog.GetRichEditCtrl()->toPlainText(), QStringLiteral("\nNext\n\nName:\tc.png\n"));
    dialog.SetPinned(true);
    EXPECT_TRUE(dialog.IsPinned());
    // The pin button and the dialog share one state: a state set in code is undone by a user's
    // click.
    QTest::mouseClick(dialog.PushPin(), Qt::LeftButton);
    EXPECT_FALSE(dialog.IsPinned());
}

namespace {

// The document's runs drawn one by one, each as the glyphs its block's layout placed for it,
// over the control's base colour.
QImage DrawRuns(const QTextEdit &edit) {
    const QWidget *viewport = edit.viewport();
    QImage picture(viewport->size(), QImage::Format_RGB32);
    // Starts from the same background as the control, so that just the text can make a difference.
    picture.fill(viewport->palette().color(QPalette::Base));
    QPainter painter(&picture);
    for (const TextRun &run : RunsOf(*edit.document())) {
        // A run without a colour of its own is drawn in the palette's text colour, as the control
        // does.
        painter.setPen(run.format.hasProperty(QTextFormat::ForegroundBrush)
                           ? run.format.foreground().color()
                           : viewport->palette().color(QPalette::Text));
        const QTextLayout *layout = run.block.layout();
        // Glyphs are asked for by their place in the block, and the layout's position then moves
        // them to the block's place in the document. That equals the place in the view only while
        // the text is not scrolled.
        for (const QGlyphRun &glyphs : layout->glyphRuns(run.start, int(run.text.size())))
            painter.drawGlyphRun(layout->position(), glyphs);
    }
    return picture;
}

// Counts pixels where a colour channel differs by more than 64, so that slight differences in edge
// smoothing do not count. Both pictures must have the same size, which the caller asserts first.
int DifferentPixels(const QImage &a, const QImage &b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++different;
        }
    return different;
}

// Whole pixel values are compared, alpha included, so the base must be opaque, as QColor::rgb()
// gives it.
int InkPixels(const QImage &picture, QRgb base) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += picture.pixel(x, y) != base;
    return ink;
}

} // namespace

TEST_F(PropertiesDialog, AUserSeesACameraFilesPropertiesInTwoColumns) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("camera.jpg");
    using testing_support::exif_bytes;
    using testing_support::exif_numbers;
    // Lengths are given for the texts because they include the closing zero: 12 letters and a zero
    // make 13. Pairs are fractions, so {1, 125} is shown as 1/125 second, {28, 10} as F:2.80 and
    // {350, 10} as 35.00 mm.
    const std::vector<std::uint8_t> jpeg =
        testing_support::camera_jpeg_with_block(testing_support::tagged_tiff_block({
            exif_bytes(0, 0x010F, 2, std::string("Camera Works\0", 13)),
            exif_bytes(0, 0x0110, 2, std::string("CW-1\0", 5)),
            exif_numbers(1, 0x829A, 5, {1, 125}),
            exif_numbers(1, 0x829D, 5, {28, 10}),
            exif_numbers(1, 0x920A, 5, {350, 10}),
            exif_numbers(1, 0x8827, 3, {200}),
        }));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    // The file types belong to the shared application, so the defaults are loaded only when none
    // fits this file yet.
    if (!theBrowserApp().m_fileTypes.FindByFileName(path))
        theBrowserApp().m_fileTypes.LoadDefaultTypes();
    TestItem item(path);
    std::string text;
    item.GetFileDescription(text);
    // Shows that the tags were read at all. Without it, a reading failure would look like a fault
    // in the dialog further down.
    ASSERT_NE(text.find("Image tags"), std::string::npos) << text;

    CThumbnailPropertiesDlg dialog;
    // Wide enough for the wide column, so the values stand 200 pixels from the names.
    dialog.resize(440, 560);
    dialog.FormatProperties(text, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit &edit = *dialog.GetRichEditCtrl();

    // Headings bold and underlined; names at the line's start, values in the column at
    // 3000 twips, whatever the name's length.
    const std::vector<TextRun> runs = RunsOf(*edit.document());
    for (const char *heading : {"File Properties", "Image Properties", "Image tags"}) {
        const TextRun *run = FindRun(runs, heading);
        ASSERT_TRUE(run) << heading;
        EXPECT_EQ(run->format.fontWeight(), QFont::Bold) << heading;
        EXPECT_TRUE(run->format.fontUnderline()) << heading;
    }
    const qreal margin = edit.document()->documentMargin();
    for (const auto &[name, value] :
         {std::pair<const char *, const char *>{"Name:\t", "camera.jpg"},
          {"Width:\t", "16 pixels"},
          {"Manufacturer:\t", "Camera Works"},
          {"Exposure:\t", "1/125 second"},
          {"F-Stop:\t", "F:2.80"},
          {"Focal Length:\t", "35.00 mm"}}) {
        const TextRun *label = FindRun(runs, name), *shown = FindRun(runs, value);
        ASSERT_TRUE(label && shown) << name;
        // The document's own margin is the one distance left of a name, since the block's margin
        // and indent cancel out there.
        EXPECT_EQ(RunX(*label), margin) << name;
        EXPECT_EQ(RunX(*shown), margin + 200) << value;
        EXPECT_EQ(label->block, shown->block) << "one row, one line";
    }

    const QImage grabbed = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = DrawRuns(edit);
    // For a person to look at: TESSARY_GRAB_DIR names a folder to keep the pictures in.
    if (const char *keep = std::getenv("TESSARY_GRAB_DIR")) {
        const QString folder = QString::fromLocal8Bit(keep) + '/';
        grabbed.save(folder + "properties_text.png");
        drawn.save(folder + "properties_runs.png");
        dialog.grab().save(folder + "properties_dialog.png");
    }
    ASSERT_EQ(grabbed.size(), drawn.size());
    const QRgb base = edit.viewport()->palette().color(QPalette::Base).rgb();
    const int ink = InkPixels(grabbed, base);
    EXPECT_GT(ink, 2000) << "the text is there to see";
    // Up to a fiftieth of the inked pixels may differ: with 2000 inked, fewer than 40. A text
    // moved by even one pixel would go far beyond that.
    EXPECT_LT(DifferentPixels(grabbed, drawn), ink / 50)
        << "the control shows the runs where and as they were laid out";

    // The user sees a line under each heading, as wide as its text.
    for (const char *heading : {"File Properties", "Image tags"}) {
        // Used without a null check because both headings were asserted to be there above.
        const TextRun &run = *FindRun(runs, heading);
        const QTextLayout *layout = run.block.layout();
        const QTextLine line = layout->lineAt(0);
        const int left = int(RunX(run)), right = int(RunX(run, int(run.text.size()))) - 1;
        // Counts the rows from the baseline down to just below the line in which more than nine
        // tenths of the heading's width is dark. The tails of letters also reach down there, but
        // they cover far less of a row, so only a drawn line passes.
        int underlined_rows = 0;
        for (int y = int(layout->position().y() + line.y() + line.ascent());
             y < int(layout->position().y() + line.y() + line.height()) + 1; ++y) {
            int dark = 0;
            for (int x = left; x <= right; ++x)
                dark += qGray(grabbed.pixel(x, y)) < 128;
            underlined_rows += dark > (right - left) * 9 / 10;
        }
        EXPECT_GE(underlined_rows, 1) << heading;
    }
}

TEST_F(PropertiesDialog, AUserSeesAnMp3FilesTagAndStreamInTheirColumns) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("song.mp3");
    std::vector<std::uint8_t> bytes;
    // Two thousand frames of 417 bytes, each a header followed by zeros. No sound is needed, since
    // just the headers and the length of the stream feed the values checked below.
    for (int frame = 0; frame < 2000; ++frame) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 417, 0);
        bytes[at] = 0xFF, bytes[at + 1] = 0xFB, bytes[at + 2] = 0x90, bytes[at + 3] = 0x44;
    }
    // An ID3v1 tag of 128 bytes: the title follows the letters TAG, the artist starts at byte 33,
    // and the last two bytes are the track and the genre. The zero byte left before the track
    // marks it as a track number and not as part of a comment.
    std::vector<std::uint8_t> tag(128, 0);
    std::memcpy(tag.data(), "TAGEvening Song", 15);
    std::memcpy(tag.data() + 33, "The Band", 8);
    tag[126] = 3, tag[127] = 17;
    // The tag has to come last, because it is looked for in the final 128 bytes of a file.
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!theBrowserApp().m_fileTypes.FindByFileName(path))
        theBrowserApp().m_fileTypes.LoadDefaultTypes();
    TestItem item(path);
    std::string text;
    item.GetFileDescription(text);

    CThumbnailPropertiesDlg dialog;
    dialog.resize(440, 560);
    dialog.FormatProperties(text, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit &edit = *dialog.GetRichEditCtrl();
    const std::vector<TextRun> runs = RunsOf(*edit.document());
    const TextRun *heading = FindRun(runs, "MP3 Properties");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->format.fontWeight(), QFont::Bold);
    const qreal margin = edit.document()->documentMargin();
    // These names have a space between the colon and the tab, unlike those of the camera file, and
    // FindRun matches exactly. The values still have to start in the same column.
    for (const auto &[name, value] :
         {std::pair<const char *, const char *>{"Title: \t", "Evening Song"},
          {"Artist: \t", "The Band"},
          {"Track: \t", "3"},
          {"Genre: \t", "Rock"},
          {"Duration: \t", "0:52"},
          {"MPEG Type: \t", "1.0 Layer  3"},
          {"Channel Mode: \t", "Joint Stereo"}}) {
        const TextRun *label = FindRun(runs, name), *shown = FindRun(runs, value);
        ASSERT_TRUE(label && shown) << name;
        EXPECT_EQ(RunX(*label), margin) << name;
        EXPECT_EQ(RunX(*shown), margin + 200) << value;
        EXPECT_EQ(label->block, shown->block) << "one row, one line";
    }
    if (const char *keep = std::getenv("TESSARY_GRAB_DIR"))
        dialog.grab().save(QString::fromLocal8Bit(keep) + "/properties_mp3.png");
    const QImage grabbed = edit.viewport()->grab().toImage();
    // The lookups above read the document; this shows that its text really reaches the screen.
    EXPECT_GT(InkPixels(grabbed, edit.viewport()->palette().color(QPalette::Base).rgb()), 2000);
}
