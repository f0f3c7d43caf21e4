/*
 * Finds a shared library in the program folder, opens it with dlopen and turns ordinal numbers
 * into function pointers through a table function that the library exports. One library handle is
 * kept for the whole process as the current connection; FtpLibraryForCall borrows it or, when
 * there is none, loads the library for its own lifetime and unloads it afterwards. The other
 * functions convert between script values and what the library calls take or return: a result
 * code, a parent window handle and plain text.
 */
#include "builtins/ftp/ftp_library_link.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/dialog_owner.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/base/ordinal_export.h"
#include "platform/base/program_folder.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QWidget>

#include <dlfcn.h>

namespace {

constexpr const char *FTP_ORDINAL_TABLE = "zarnFtp_ordinal_table";
using FtpOrdinalTable = const OrdinalExport *(*)(std::uint32_t *);

std::string ftp_library_file = "libzarnFtp.so";
void *ftp_connection_library = nullptr;

} // namespace

void SetFtpLibraryFile(const std::string &file_name) {
    ftp_library_file = file_name;
}

void *FtpConnection() {
    return ftp_connection_library;
}

void SetFtpConnection(void *library) {
    ftp_connection_library = library;
}

void *LoadFtpLibrary() {
    // An absolute path: a library of that name elsewhere on the search path is never taken.
    const std::string path = program_folder() + "/" + ftp_library_file;
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A library that lacks the table function is closed again and counts as not loaded, so a
    // non-null result can be asked for ordinals.
    if (library && !dlsym(library, FTP_ORDINAL_TABLE)) {
        dlclose(library);
        return nullptr;
    }
    return library;
}

void UnloadFtpLibrary(void *library) {
    if (!library) return;
    // Widgets of its dialogs that wait for deletion go before their code does.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlclose(library);
}

void *FtpLibraryEntry(void *library, std::uint32_t ordinal) {
    if (!library) return nullptr;
    auto table = reinterpret_cast<FtpOrdinalTable>(dlsym(library, FTP_ORDINAL_TABLE));
    // The table function reports the length of its array through count; an ordinal that is not in
    // the array gives null.
    std::uint32_t count = 0;
    const OrdinalExport *exports = table ? table(&count) : nullptr;
    for (std::uint32_t i = 0; exports && i < count; ++i)
        if (exports[i].ordinal == ordinal) return exports[i].function;
    return nullptr;
}

// library_ has to be initialised before own_load_, which reads it. A borrowed connection leaves
// own_load_ false, so the destructor does not close it.
FtpLibraryForCall::FtpLibraryForCall(bool use_connection)
    : library_(use_connection ? FtpConnection() : nullptr), own_load_(library_ == nullptr) {
    if (own_load_) library_ = LoadFtpLibrary();
}

FtpLibraryForCall::~FtpLibraryForCall() {
    if (own_load_) UnloadFtpLibrary(library_);
}

void *FtpLibraryForCall::entry(std::uint32_t ordinal) const {
    return FtpLibraryEntry(library_, ordinal);
}

Symbol *FtpResultCode(std::int32_t code) {
    return make_constant(TYPE_INT, code, 0, nullptr);
}

std::uint32_t FtpDialogParent(Symbol *window) {
    if (is_no_value(window)) return 0;
    CPR_WIN *record = FindWindowRecord(window);
    QWidget *owner = record && !record->closed ? DialogOwner(record) : QApplication::activeWindow();
    auto *bar = qobject_cast<QDockWidget *>(owner);
    // A floating dock bar gives way to the window its parent widget belongs to.
    if (bar && bar->isFloating() && bar->parentWidget()) owner = bar->parentWidget()->window();
    return owner ? handle_for_widget(owner) : 0;
}

// Null means the value is no text; a text value without characters gives "" instead, so the two
// can be told apart.
const char *FtpCharText(Symbol *v) {
    if (value_type(v) != TYPE_CHAR || (v->flags & FLAG_LOGICAL)) return nullptr;
    const char *text = value_text(v);
    return text ? text : "";
}
