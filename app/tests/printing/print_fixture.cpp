#include "print_fixture.h"

#include "app/windows/font_cache.h"
#include "fields/paint_modes.h"

#include "engine/script_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/printer_device.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include <algorithm>
#include <cstdlib>

// Returned by reference so that a test can assign to it. The path is read when a printer is made,
// so a change affects only printers made afterwards.
QString &NextPrinterOutput() {
    static QString path;
    return path;
}

double &NextPrinterMarginMm() {
    static double margin = 0;
    return margin;
}

// Reads the output path and the margin at the moment of the call. With full page off, drawing
// starts at the corner inside the margins. An A4 sheet at this resolution is about 4960 by 7016
// dots.
std::unique_ptr<QPrinter> MakeTestPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setFullPage(false);
    const double m = NextPrinterMarginMm();
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(m, m, m, m), QPageLayout::Millimeter));
    printer->setOutputFileName(NextPrinterOutput());
    return printer;
}

void PrintedTestText::Draw(CPR_WIN *window) {
    const Font *font = GetCachedFont(window, "Arial#12#Normal#0#0#0", 0);
    DrawContextLease dc(*window);
    if (!font || !text || !dc) return;
    // Painters draw at the print render factor, as in print bands.
    SelectedFont scaled{font->qfont, font->escapement};
    scaled.font.setPixelSize(scaled.font.pixelSize() * window->printScaleY);
    // The context is leased, so the font it had is kept and put back after drawing.
    const SelectedFont old = dc->selectFont(scaled);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(0x000000);
    // On the screen the object's device position is used as it stands. In print its page position
    // is multiplied by the print scale, so x = 20 at a scale of 6 lands at 120.
    const bool screen = InScreenMode(window);
    dc->textOut(screen ? owner->dev_x : owner->x * window->printScaleX,
                screen ? owner->dev_y : owner->y * window->printScaleY, text);
    dc->selectFont(old);
}

// A tool that does not start, runs longer than a minute or exits with an error gives an empty
// string, the same as one that prints nothing.
std::string RunTool(const QString &program, const QStringList &arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return std::string();
    return tool.readAllStandardOutput().toStdString();
}

QImage PdfPagePicture(const QString &pdf, int page, int dpi) {
    // An A4 page at 600 dots per inch is larger than the reader allows by default.
    QImageReader::setAllocationLimit(1024);
    // With -singlefile pdftoppm adds only the extension to the stem, so page 2 of out.pdf becomes
    // out.pdf.page2.png beside it. If the tool fails there is no such file and the picture
    // returned is null.
    const QString stem = pdf + QString(".page%1").arg(page);
    RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", "-png", pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

std::string PdfText(const QString &pdf) {
    return RunTool("pdftotext", {pdf, "-"});
}

int PdfPageCount(const QString &pdf) {
    const std::string info = RunTool("pdfinfo", {pdf});
    // The label is six characters long, so the number is read from just behind the colon; atoi
    // skips the blanks in front of it.
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// Does nothing unless the environment variable is set. A picture of exactly 1600 pixels is saved
// as it is, and a wider one is reduced to 800.
void KeepPicture(const QImage &picture, const char *name) {
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        // Sheets at print resolution are kept small enough to look at.
        (picture.width() > 1600 ? picture.scaledToWidth(800, Qt::SmoothTransformation) : picture)
            .save(QString("%1/%2.png").arg(folder, name));
}

namespace {

// The message box hook is a plain function without an object, so it reaches the running test's
// list through this pointer. It is null between tests.
std::vector<std::string> *boxes_seen = nullptr;

int record_box(WindowHandle, const char *text, const char *, std::uint32_t) {
    if (boxes_seen) boxes_seen->push_back(text);
    return 1;
}

// Position and size are in page units and are scaled here: x = 20 and w = 100 at a scale of 6 fill
// from 120 to 720. The colour has blue in its highest byte and reads back as PRINTED_BLUE.
void draw_blue_picture(CPR_WIN *window, CPV2_Image *, int x, int y, int w, int h,
                       const std::int32_t *, bool) {
    DrawContextLease dc(*window);
    const int fx = window->printScaleX, fy = window->printScaleY;
    if (dc)
        dc->fillRect(EdgeRect{x * fx, y * fy, (x + w) * fx, (y + h) * fy}, solid_brush(0xFF0000));
}

} // namespace

void PrintTest::SetUp() {
    BuiltinsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    NextPrinterOutput() = dir.filePath("out.pdf");
    NextPrinterMarginMm() = 0;
    previous_factory = set_printer_factory(MakeTestPrinter);
    previous_dialog = set_print_dialog_hook([](PrintRequest &) { return true; });
    boxes_seen = &message_boxes;
    previous_box = set_message_box_hook(record_box);
    // The swap is made before drawImage is replaced, so that it holds the painters as they were;
    // TearDown drops it first.
    painters_swap.emplace(PainterHooks());
    PainterHooks().drawImage = draw_blue_picture;
    // The flag is global, so an abort in an earlier test would otherwise carry over into this one.
    PrintAbortFlag = 0;
}

void PrintTest::TearDown() {
    painters_swap.reset();
    set_message_box_hook(previous_box);
    boxes_seen = nullptr;
    set_print_dialog_hook(previous_dialog);
    set_printer_factory(previous_factory);
    BuiltinsTest::TearDown();
}

// The four fixed slots set the line width and colour, move to 20, 20 and fill a box to 120, 80.
// The caller's lines follow them and must be complete remember statements.
CPR_WIN *PrintTest::open_page(const std::string &name, const std::string &more_slots) {
    return BuiltinsTest::open_page(
        name, "remember " + name + ", \"10000\", \"G_LINE_WIDTH\", 0\n" + "remember " + name +
                  ", \"10001\", \"G_COLOR\", \"#ff0000\"\n" + "remember " + name +
                  ", \"10002\", \"G_MOVE\", 20, 20\n" + "remember " + name +
                  ", \"10003\", \"G_BOXFILL\", 120, 80\n" + more_slots);
}

// Puts "remember <object>, " in front of each line, so two lines become two statements. The last
// line needs no line break: when none is found, the end of the text is taken instead. With no
// lines at all the object is created and no script runs.
Symbol *PrintTest::style(const std::string &name, const std::string &slot_lines) {
    Symbol *object = fresh_object(name);
    const std::string own = value_text(object);
    std::string text;
    for (std::size_t at = 0; at < slot_lines.size();) {
        const std::size_t end = std::min(slot_lines.find('\n', at), slot_lines.size());
        text += "remember " + own + ", " + slot_lines.substr(at, end - at) + "\n";
        at = end + 1;
    }
    if (!text.empty()) script(text.substr(0, text.size() - 1));
    return object;
}

// Page and device coordinates start out equal, and the object joins the page only after all its
// fields are filled.
GpkObject *PrintTest::add_text(CPR_WIN *page, const char *text, int x, int y, int w, int h) {
    GpkObject *o = NewGpkObject(page, G_TEXT);
    o->x = o->dev_x = x;
    o->y = o->dev_y = y;
    o->w = o->dev_w = w;
    o->h = o->dev_h = h;
    o->text = new PrintedTestText(o, engine_text_copy(text));
    AppendObject(page, o);
    return o;
}

GpkObject *PrintTest::add_picture(CPR_WIN *page, int x, int y, int w, int h) {
    GpkObject *o = NewGpkObject(page, G_IMAGE);
    o->x = o->dev_x = x;
    o->y = o->dev_y = y;
    o->w = o->dev_w = w;
    o->h = o->dev_h = h;
    o->points = NewPointArray(2);
    o->dev_points = NewPointArray(2);
    o->count = 2;
    // The arrays hold x and y in turn, so two points take four numbers: the top left and bottom
    // right corners. A picture at 10, 20 that is 30 by 40 gives 10, 20, 40, 60.
    o->points[0] = o->dev_points[0] = x;
    o->points[1] = o->dev_points[1] = y;
    o->points[2] = o->dev_points[2] = x + w;
    o->points[3] = o->dev_points[3] = y + h;
    AppendObject(page, o);
    return o;
}
