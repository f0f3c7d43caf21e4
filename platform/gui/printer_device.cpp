/*
 * Sets up printers and runs print jobs on them. A new printer comes from the replaceable factory
 * and then takes the program-wide paper and orientation settings. PrinterDocument takes one
 * printer through startDoc, then startPage and endPage for each page, then endDoc or abortDoc; the
 * int methods return 1 on success and -1 on failure or when called out of turn. Output to a file
 * goes to a ".part" name first and reaches the target name only in endDoc.
 */
#include "platform/gui/printer_device.h"

#include "platform/gui/draw_context.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace {

std::unique_ptr<QPrinter> default_printer() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

PrinterFactory printer_factory = default_printer;

struct PaperCode {
    int code;
    QPageSize::PageSizeId size;
};
constexpr PaperCode paper_codes[] = {
    {1, QPageSize::Letter},      {3, QPageSize::Tabloid},     {4, QPageSize::Ledger},
    {5, QPageSize::Legal},       {7, QPageSize::Executive},   {8, QPageSize::A3},
    {9, QPageSize::A4},          {11, QPageSize::A5},         {12, QPageSize::B4},
    {13, QPageSize::B5},         {20, QPageSize::Envelope10}, {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5}, {34, QPageSize::EnvelopeB5},
};

// A paper code missing from the table leaves the printer's page size alone, and an orientation
// other than 1 or 2 leaves its orientation alone.
void apply_program_settings(QPrinter &printer) {
    const ProgramPrinterSettings &settings = program_printer_settings();
    for (const PaperCode &paper : paper_codes)
        if (paper.code == settings.paper_size) printer.setPageSize(QPageSize(paper.size));
    if (settings.orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
    if (settings.orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace

ProgramPrinterSettings &program_printer_settings() {
    static ProgramPrinterSettings settings;
    return settings;
}

// Returns the factory that was in place, so a caller can put it back later; null selects
// default_printer.
PrinterFactory set_printer_factory(PrinterFactory factory) {
    return std::exchange(printer_factory, factory ? factory : default_printer);
}

std::unique_ptr<QPrinter> create_printer() {
    std::unique_ptr<QPrinter> printer = printer_factory();
    if (printer) apply_program_settings(*printer);
    return printer;
}

std::unique_ptr<QPrinter> create_default_printer() {
    // The system's default printer matters only to the built-in factory; a replaced factory is
    // asked even on a machine with no printer.
    if (printer_factory == default_printer && QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return create_printer();
}

std::vector<QPageSize> printer_papers(const QPrinter &printer) {
    std::vector<QPageSize> papers;
    // PDF output has no device to ask for its papers, so the code table serves as the list.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        for (const PaperCode &paper : paper_codes)
            papers.emplace_back(paper.size);
        return papers;
    }
    for (const QPageSize &size : QPrinterInfo(printer).supportedPageSizes())
        papers.push_back(size);
    return papers;
}

// QPrinter cannot be copied, so this works on the caller's printer, which must outlive the
// document.
PrinterDocument::PrinterDocument(QPrinter &printer) : printer_(printer) {}

PrinterDocument::~PrinterDocument() {
    if (open_) abortDoc();
}

DrawContext &PrinterDocument::context() {
    if (!context_) context_ = std::make_unique<DrawContext>(printer_);
    return *context_;
}

void PrinterDocument::closeContext() {
    context_.reset();
}

int PrinterDocument::startDoc(const QString &name) {
    if (open_) return -1;
    printer_.setDocName(name);
    target_ = printer_.outputFileName();
    partial_.clear();
    // An empty file name means the job goes to a device; partial_ then stays empty, which later
    // steps use as the test for file output.
    if (!target_.isEmpty()) {
        partial_ = target_ + ".part";
        printer_.setOutputFileName(partial_);
    }
    // A context made for queries before the document has no painter yet; a fresh one begins
    // the document with the name and output set above.
    closeContext();
    if (!context().beginDocument()) {
        closeContext();
        if (!partial_.isEmpty()) {
            QFile::remove(partial_);
            printer_.setOutputFileName(target_);
        }
        return -1;
    }
    open_ = true;
    in_page_ = false;
    pages_ = 0;
    return 1;
}

int PrinterDocument::startPage() {
    if (!open_ || in_page_) return -1;
    // The first page is already there once the document has begun, so newPage is called only from
    // the second page on.
    if (pages_ > 0 && !context().newPage()) return -1;
    in_page_ = true;
    ++pages_;
    return 1;
}

int PrinterDocument::endPage() {
    if (!open_ || !in_page_) return -1;
    // Only the state changes here; the page break waits for the next startPage, so the last page
    // is not followed by a blank one.
    in_page_ = false;
    return 1;
}

int PrinterDocument::endDoc() {
    if (!open_) return -1;
    open_ = false;
    closeContext();
    if (partial_.isEmpty()) return 1;
    printer_.setOutputFileName(target_);
    // QFile::rename does not overwrite an existing file, so an earlier target has to go first.
    QFile::remove(target_);
    return QFile::rename(partial_, target_) ? 1 : -1;
}

void PrinterDocument::abortDoc() {
    if (!open_) return;
    open_ = false;
    // The abort comes while the context still exists, before closing it could complete the job
    // normally.
    printer_.abort();
    closeContext();
    if (!partial_.isEmpty()) {
        QFile::remove(partial_);
        printer_.setOutputFileName(target_);
    }
}
