// Printers and the documents spooled to them. Jobs get their printer from one factory: the
// toolkit's default printer, unless a hook makes them (tests make PDF writers). A document
// written to a file reaches it whole or not at all: it is written beside the target under a
// temporary name and renamed when it ends; an aborted document leaves no file.
#pragma once

#include <QPageSize>
#include <QString>

#include <memory>
#include <vector>

class DrawContext;
class QPrinter;

using PrinterFactory = std::unique_ptr<QPrinter> (*)();
PrinterFactory set_printer_factory(PrinterFactory factory); // the previous factory
std::unique_ptr<QPrinter> create_printer();
// The default printer the paper queries ask: made by the factory, or null when the system has
// no default printer (a factory installed in its place decides alone).
std::unique_ptr<QPrinter> create_default_printer();
// The papers the printer offers: the system's list for a printer of the system, every paper
// the program names for a file writer (a PDF takes any); empty when no list can be read.
std::vector<QPageSize> printer_papers(const QPrinter &printer);

// The program's printer settings, which every printer made by create_printer starts from: the
// paper as the system's paper size code (9 A4, 1 Letter, ...) and the orientation (1 portrait,
// 2 landscape); 0 keeps the printer's own.
struct ProgramPrinterSettings {
    int paper_size = 0;
    int orientation = 0;
};
ProgramPrinterSettings &program_printer_settings();

// The documents of one printer, one at a time, drawn through one printer context.
class PrinterDocument {
public:
    explicit PrinterDocument(QPrinter &printer);
    ~PrinterDocument(); // aborts a document still open
    PrinterDocument(const PrinterDocument &) = delete;
    PrinterDocument &operator=(const PrinterDocument &) = delete;

    QPrinter &printer() const { return printer_; }
    // The context for queries, mapping and drawing; draws only while a document is open.
    DrawContext &context();
    bool isOpen() const { return open_; }

    // Positive on success, -1 on failure, as the spooler answers.
    int startDoc(const QString &name);
    int startPage();
    int endPage();
    int endDoc();
    // Drops the open document; nothing reaches the output.
    void abortDoc();

private:
    void closeContext();

    QPrinter &printer_;
    std::unique_ptr<DrawContext> context_;
    QString target_, partial_;
    bool open_ = false;
    bool in_page_ = false;
    int pages_ = 0;
};
