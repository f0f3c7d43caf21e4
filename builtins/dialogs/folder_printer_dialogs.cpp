// "SelectFolder", "SelectPrintSetup" and "PrintSetting".
#include "builtins/builtin_arguments.h"
#include "builtins/dialog_owner.h"
#include "builtins/dialogs/common_dialog_builtins.h"

#include "app/select_folder.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/printer_device.h"
#include "platform/gui/window_handles.h"

#include <QDir>
#include <QPrinter>

#include <memory>

namespace {

// Selection and page range are switched off and print-to-file is hidden, which leaves the choice
// of printer and its copies.
constexpr std::uint32_t PRINT_DIALOG_FLAGS =
    PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

// The print dialog over the window's owner; then the printer chosen, or after Cancel the one
// the program prints on; empty when there is none.
QString run_print_dialog(Symbol *window) {
    QWidget *owner = DialogOwner(FindWindowRecord(window));
    // The request borrows this printer by raw pointer, so the owner must live until the dialog has
    // returned and its name has been read.
    std::unique_ptr<QPrinter> printer = create_printer();
    PrintRequest request;
    request.owner = handle_of(owner);
    request.printer = printer.get();
    request.flags = PRINT_DIALOG_FLAGS;
    // Declared just before the dialog opens; its destructor restores the wait cursor depth on both
    // return paths.
    WaitCursorSuspended normal_pointer;
    if (choose_printer(request) && !request.printer_name.isEmpty()) return request.printer_name;
    return printer ? printer->printerName() : QString();
}

} // namespace

Symbol *bi_SelectFolder(Symbol *fourth, Symbol *folder, Symbol *title, Symbol *window) {
    const char *folder_text = text_argument(folder);
    const char *title_text = text_argument(title);
    // The fourth argument is checked for being a text and otherwise not used.
    if (!window || !text_argument(fourth) || !folder_text || !title_text) return NOSYM;
    // An empty folder text starts the dialog in the process's current folder.
    const QString initial =
        *folder_text ? ansi_to_qstring(KelOUT(folder_text)) : QDir::currentPath();
    QWidget *owner = DialogOwner(FindWindowRecord(window));
    const QString chosen =
        CSelectFolder(owner, initial, ansi_to_qstring(KelOUT(title_text))).GetPath();
    if (chosen.isEmpty()) return NOSYM;
    return make_char(convert_input_text(qstring_to_ansi(chosen).c_str()));
}

Symbol *bi_SelectPrintSetup(Symbol *window) {
    // The printer name is dropped, so the script gets yes after Cancel as well.
    run_print_dialog(window);
    return YESSYM;
}

Symbol *bi_PrintSetting(Symbol *window) {
    const QString printer = run_print_dialog(window);
    // After Cancel the name is still that of the program's printer; NOSYM is answered only when no
    // name is found at all.
    if (printer.isEmpty()) return NOSYM;
    return make_char(convert_input_text(qstring_to_ansi(printer).c_str()));
}
