// Print jobs in tests: every printer is a PDF writer at 600 dots per inch on A4 without page
// margins, writing into a temporary folder; pages are read back with the poppler tools
// (pdftoppm for pictures, pdftotext for texts, pdfinfo for the document's facts). A canvas
// page is opened by script as a knowledge base does; texts and pictures on it are drawn by
// stand-ins, since their own painters belong to other layers.
#pragma once

#include "builtins_test_support.h"

#include "app/printing/mero_print.h"
#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fields/painter_seams.h"
#include "records/gpk_records.h"
#include "text/plain_text_element.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/printer_device.h"
#include "testing/hook_swap.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The PDF the next printer made writes.
QString &NextPrinterOutput();
// Page margins (millimetres) of the printers made next; 0 by default.
double &NextPrinterMarginMm();
std::unique_ptr<QPrinter> MakeTestPrinter();

// Stand-in for the text layer: the text at the object's corner in 12-pixel Liberation Sans,
// measured in window units, as the text objects size their fonts.
class PrintedTestText : public CI_String {
public:
    using CI_String::CI_String;
    void Draw(CPR_WIN *window) override;
};

// What a command-line tool wrote to its standard output; empty when it failed.
std::string RunTool(const QString &program, const QStringList &arguments);
// Page `page` of the PDF as a picture at the resolution.
QImage PdfPagePicture(const QString &pdf, int page, int dpi);
// The text pdftotext finds in the whole PDF.
std::string PdfText(const QString &pdf);
// Pages of the PDF (pdfinfo), 0 when it does not read.
int PdfPageCount(const QString &pdf);
// Kept for looking at when TESSARY_TEST_PICTURES names a folder.
void KeepPicture(const QImage &picture, const char *name);

class PrintTest : public BuiltinsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame (640 x 480) holding the canvas page `name` (400 x 300 page units) with a red box
    // from 20, 20 to 120, 80; the page is opened and drawn.
    CPR_WIN *open_page(const std::string &name, const std::string &more_slots = "");
    // A style object with the slot lines given ("remember <object>, ...").
    Symbol *style(const std::string &name, const std::string &slot_lines = "");
    GpkObject *add_text(CPR_WIN *page, const char *text, int x, int y, int w, int h);
    // A picture stand-in: a blue rectangle.
    GpkObject *add_picture(CPR_WIN *page, int x, int y, int w, int h);
    QString pdf(const char *name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    PrinterFactory previous_factory = nullptr;
    PrintDialogHook previous_dialog = nullptr;
    MessageBoxHook previous_box = nullptr;
    std::optional<HookSwap<ObjectPainterHooks>> painters_swap;
    std::vector<std::string> message_boxes;
};

constexpr QRgb PRINTED_RED = 0xFFFF0000;
constexpr QRgb PRINTED_BLUE = 0xFF0000FF;
