#include "platform/gui/common_dialogs.h"

#include "platform/gui/ansi_text.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <cstring>

namespace {

FileDialogHook file_dialog_hook = nullptr;
ColourDialogHook colour_dialog_hook = nullptr;
FontDialogHook font_dialog_hook = nullptr;
PrintDialogHook print_dialog_hook = nullptr;

template <typename Hook> Hook replace_hook(Hook &slot, Hook hook) {
    Hook previous = slot;
    slot = hook;
    return previous;
}

QColor qcolor_of(ColorRef c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

ColorRef colour_ref_of(const QColor &c) {
    return RGB(c.red(), c.green(), c.blue());
}

bool file_dialog(const FileDialogRequest &request, FileDialogAnswer &answer) {
    QFileDialog dialog(widget_of(request.owner), request.title, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.flags & OFN_ALLOWMULTISELECT)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
    dialog.setOption(QFileDialog::DontResolveSymlinks, request.flags & OFN_NODEREFERENCELINKS);
    QStringList filters = name_filters_of(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
    if (dialog.exec() != QDialog::Accepted) return false;
    answer.paths.clear();
    for (const QString &path : dialog.selectedFiles())
        answer.paths.push_back(path);
    answer.folder = dialog.directory().absolutePath();
    return !answer.paths.empty();
}

bool colour_dialog(WindowHandle owner, ColorRef &colour) {
    QColorDialog dialog(qcolor_of(colour), widget_of(owner));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    colour = colour_ref_of(dialog.selectedColor());
    return true;
}

bool font_dialog(WindowHandle owner, std::uint32_t flags, FontChoice &choice) {
    QFontDialog dialog(widget_of(owner));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (flags & CF_TTONLY) dialog.setOption(QFontDialog::ScalableFonts);
    if (choice.has_font) dialog.setCurrentFont(create_font(choice.font).qfont);
    if (dialog.exec() != QDialog::Accepted) return false;
    QFont chosen = dialog.selectedFont();
    choice.font = logfont_of(chosen);
    choice.point_size_tenths = int(chosen.pointSizeF() * 10 + 0.5);
    choice.has_font = true;
    return true;
}

bool print_dialog(PrintRequest &request) {
    QPrinter own;
    QPrinter &printer = request.printer ? *request.printer : own;
    printer.setFromTo(request.from_page, request.to_page);
    printer.setCopyCount(request.copies);
    QPrintDialog dialog(&printer, widget_of(request.owner));
    dialog.setMinMax(request.min_page, request.max_page);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(request.flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
    if (!(request.flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
    if (!(request.flags & PD_HIDEPRINTTOFILE)) options |= QAbstractPrintDialog::PrintToFile;
    if (!(request.flags & PD_USEDEVMODECOPIESANDCOLLATE))
        options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.printer_name = printer.printerName();
    request.copies = printer.copyCount();
    if (printer.printRange() == QPrinter::PageRange) {
        request.flags |= PD_PAGENUMS;
        request.from_page = printer.fromPage();
        request.to_page = printer.toPage();
    }
    return true;
}

} // namespace

QStringList name_filters_of(const QString &filter) {
    QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() || parts[i + 1].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

FileDialogHook set_file_dialog_hook(FileDialogHook hook) {
    return replace_hook(file_dialog_hook, hook);
}

bool run_file_dialog(const FileDialogRequest &request, FileDialogAnswer &answer) {
    return file_dialog_hook ? file_dialog_hook(request, answer) : file_dialog(request, answer);
}

ColourDialogHook set_colour_dialog_hook(ColourDialogHook hook) {
    return replace_hook(colour_dialog_hook, hook);
}

bool choose_colour(WindowHandle owner, ColorRef &colour) {
    return colour_dialog_hook ? colour_dialog_hook(owner, colour) : colour_dialog(owner, colour);
}

FontDialogHook set_font_dialog_hook(FontDialogHook hook) {
    return replace_hook(font_dialog_hook, hook);
}

bool choose_font(WindowHandle owner, std::uint32_t flags, FontChoice &choice) {
    return font_dialog_hook ? font_dialog_hook(owner, flags, choice)
                            : font_dialog(owner, flags, choice);
}

LogFont logfont_of(const QFont &font) {
    LogFont out;
    int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * LOGICAL_DPI / 72 + 0.5);
    out.lfHeight = -pixels;
    out.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    out.lfItalic = font.italic();
    out.lfUnderline = font.underline();
    out.lfStrikeOut = font.strikeOut();
    std::string face = qstring_to_ansi(font.family());
    std::strncpy(out.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return out;
}

PrintDialogHook set_print_dialog_hook(PrintDialogHook hook) {
    return replace_hook(print_dialog_hook, hook);
}

bool choose_printer(PrintRequest &request) {
    return print_dialog_hook ? print_dialog_hook(request) : print_dialog(request);
}
