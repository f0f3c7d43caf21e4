// A print job: the settings read from a style object, the page range, the printer and the
// document being spooled, the mapping from window units to printer pixels with the margins,
// the per-page sequence, the page number in the status dialog and at the foot of the page,
// and cancellation. The print built-ins drive it: construct, SetupPages (optional), StartJob,
// PrintPage once per page, EndJob; a preview uses it only to prepare and draw pages. What a
// page holds is drawn by the renderers of its kind (print_canvas_page.cpp, print_text_page.cpp).
#pragma once

#include "app/printing/mero_printing_dialog.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/draw_types.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class DrawContext;
class PrinterDocument;
class QPrinter;
class QWidget;
struct CPR_WIN;
struct Font;
struct GpkObject;
struct Symbol;

// Print kinds: what a page shows.
enum : int { PRINT_CANVAS = 1, PRINT_TABLE = 2, PRINT_TEXT = 3, PRINT_INDEX = 4 };

constexpr std::uint32_t PRINTING_STATUS_DIALOG = 30722;
constexpr std::uint32_t PREVIEW_BAR_DIALOG = 30723;
constexpr std::uint32_t PAGE_NUMBER_STRING = 61507;
constexpr std::uint32_t START_FAILED_STRING = 61702;
constexpr std::uint32_t COMMAND_FAILED_STRING = 61705;
// The page count a preview allows when the script gave none.
constexpr int UNKNOWN_PAGE_COUNT = 65520;

// What the page renderers read of a printer: resolution, printable area, paper and offsets,
// in device pixels. A preview hands in a smaller copy of its printer's.
struct PrinterCaps {
    int dpiX = 96, dpiY = 96;
    int horzRes = 0, vertRes = 0;
    int physicalWidth = 0, physicalHeight = 0;
    int offsetX = 0, offsetY = 0;
};
PrinterCaps ReadPrinterCaps(const DrawContext &dc);

// The page range and state of one print run.
struct PrintInfo {
    PrintRequest dialog;
    bool preview = false;
    bool continuePrinting = true;
    int currentPage = 1;
    EdgeRect drawRect; // logical units
};

// Set by Cancel in a status dialog, cleared when a status dialog is made; the canvas renderer
// polls it between bands.
extern int PrintAbortFlag;
// Dispatches waiting messages until none is left or Cancel was pressed; 1 to go on, 0 when
// cancelled.
int PrintAbortProc();
// The font the table and text renderers print with, for the page number at the foot; cleared
// after each use.
extern const Font *FooterFont;

class CMeroPrint {
public:
    CMeroPrint(CPR_WIN *window, Symbol *style);
    ~CMeroPrint();
    CMeroPrint(const CMeroPrint &) = delete;
    CMeroPrint &operator=(const CMeroPrint &) = delete;

    // The print dialog; no when cancelled, else a temporary "yes" with the slots first_page
    // and last_page.
    Symbol *SetupPages();
    // Starts the document and opens the status dialog; yes, or no after telling the user.
    Symbol *StartJob(CPR_WIN *window, Symbol *style);
    // The current page: the renderer's answer, no on failure, killexp after Cancel.
    Symbol *PrintPage(CPR_WIN *window, int kind);
    void EndJob(CPR_WIN *window);
    void UpdatePageNumber(int page);
    void DrawPageNumber(PrintInfo &info, DrawContext &dc);
    // The printer mapping and the margins for a page.
    void PrepareDC(CPR_WIN *window, DrawContext &dc, PrintInfo &info, float scale, int sizeToFit);
    void PreparePage(CPR_WIN *window, DrawContext &dc, PrintInfo &info);
    // The print dialog run on the job's print information; false for Cancel.
    bool OnPreparePrinting(PrintInfo &info);

    // Page renderers.
    Symbol *PrintCanvasPage(CPR_WIN *window, DrawContext &dc, PrintInfo &info);
    Symbol *PrintTablePage(CPR_WIN *window, DrawContext &dc, PrintInfo &info, int kind);
    Symbol *PrintTextPage(CPR_WIN *window, DrawContext &dc, PrintInfo &info);

    QPrinter &Printer() const { return *m_printer; }
    PrinterDocument &Document() const { return *m_document; }
    MeroPrintingDialog *StatusDialog() const { return m_statusDialog; }
    // The printer's caps, or what a preview set in their place.
    void SetCaps(const PrinterCaps &caps) { m_caps = caps; }
    const PrinterCaps &Caps() const { return m_caps; }
    // The caption a text page last showed in preview.
    const QString &Caption() const { return m_caption; }

    // Canvas renderer steps (print_canvas_page.cpp).
    bool NeedsBitmapRendering(CPR_WIN *window) const;
    void ChooseRenderFactor(CPR_WIN *window) const;
    bool MarkVectorTexts(CPR_WIN *window) const;
    // Text renderer steps (print_text_page.cpp); a line read advances `cursor`.
    std::string ReadTextLine(const char *&cursor) const;
    // The start of the page, or null when it has none.
    const char *FindTextPageStart(DrawContext &dc, int page);
    void CountTextPages(DrawContext &dc);

    // The members, in their order.
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterDocument> m_document;
    int m_margins[4] = {}; // left, top, right, bottom in printer pixels
    std::unique_ptr<PrintInfo> m_printInfo;
    const Font *m_font = nullptr;
    float m_scale = 1.0f;
    int m_sizeToFit = 0, m_autoCenter = 0, m_autoTile = 0, m_corners = 0;
    int m_pagesSetUp = 0;
    QWidget *m_frame = nullptr;
    QPointer<MeroPrintingDialog> m_statusDialog; // deleted by the job unless its frame went first
    QString m_docName;
    int m_firstPage = 1;
    int m_failed = 0;
    CPR_WIN *m_window = nullptr;
    int m_kind = 0;
    int m_lastPage = 0;
    int m_curPage = 0;
    int m_captionPage = 0;
    EdgeRect m_textRect{};
    float m_marginTop = 1.0f, m_marginBottom = 2.0f, m_marginLeft = 1.0f, m_marginRight = 1.0f;
    int m_modalStatus = 0;
    int m_pageNumbers = 0;
    int m_inches = 0;
    int m_docStarted = 0;
    std::time_t m_startTime = 0, m_lastPageTime = 0;
    char *m_text = nullptr; // engine copy, owned
    int m_linesPerPage = -1;
    int m_lineWidth = 0;
    int m_lineGap = 0;
    int m_quality = 10;

private:
    void ComputeMargins(DrawContext &dc);
    void ReadSettings(Symbol *style);
    Symbol *FailStart();
    // Draws the canvas content once more at every tiled position.
    template <class Draw> void TileCopies(CPR_WIN *window, DrawContext &dc, Draw draw);
    void DrawTextLines(DrawContext &dc, const char *start);
    // Lays out one page from `cursor`, drawing when `dc_to_draw` is set; the start of the next
    // page, or null when the text ended on this one.
    const char *LayOutTextPage(DrawContext &dc, const char *cursor, bool draw);
    void ShowTextPageCaption();

    PrinterCaps m_caps;
    QString m_caption;
    // A page answered killexp: the document is dropped at the end.
    bool m_abandoned = false;
};

// Side of the square bands of a canvas page in page units, by the render factor.
int PrintBandSide(int factor);

// Corner marks of the rectangle: an L with arms of 3 logical units at each corner.
void DrawCornerMarks(DrawContext &dc, const EdgeRect &rect);
