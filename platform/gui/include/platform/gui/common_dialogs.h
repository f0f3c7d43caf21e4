// The common dialogs: open and save file, colour, font and printer. Each runs the toolkit's
// dialog over its owner, modally, unless a hook was installed: the hook then answers in its
// place (tests answer through it). Each call answers true for OK and false for Cancel; the
// answer is filled only for OK.
#pragma once

#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/window_handles.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr std::uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr std::uint32_t OFN_NOVALIDATE = 0x00000100;
constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x00000200;
constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x00001000;
constexpr std::uint32_t OFN_NODEREFERENCELINKS = 0x00100000;

struct FileDialogRequest {
    WindowHandle owner = 0;
    bool save = false;
    QString title;
    QString folder;    // where the dialog starts; empty for the current folder
    QString file_name; // the name the dialog starts with
    // Pairs of a description and its patterns, each part ended by "|", the list by "||":
    // "Pictures (*.png;*.jpg)|*.png;*.jpg|All Files(*.*)|*.*||".
    QString filter;
    std::uint32_t flags = 0;
    int filter_index = 0; // the filter pair shown first, counted from 1; 0 for the first
    // Asked with the chosen path when the user confirms; false keeps the dialog open.
    std::function<bool(const QString &path)> accept_check;
    // Asked when another filter pair is picked (counted from 1) with the typed name; a
    // non-empty answer replaces the name.
    std::function<QString(int filter_index, const QString &typed)> filter_selected;
    // Asked when the selection moves to another file or folder; a non-empty answer replaces
    // the typed name and the file stays unselected.
    std::function<QString(const QString &current)> current_changed;
    // Makes a column shown at the dialog's right edge, or none.
    std::function<QWidget *(QWidget *dialog)> side_panel;
};
struct FileDialogAnswer {
    std::vector<QString> paths; // one, or several with OFN_ALLOWMULTISELECT
    QString folder;             // the folder the dialog was left in
};
using FileDialogHook = bool (*)(const FileDialogRequest &request, FileDialogAnswer &answer);
FileDialogHook set_file_dialog_hook(FileDialogHook hook); // the previous hook
bool run_file_dialog(const FileDialogRequest &request, FileDialogAnswer &answer);
// The toolkit's name filters of a filter text ("Pictures (*.png *.jpg)"); empty parts end it.
QStringList name_filters_of(const QString &filter);

// A folder chooser that starts in the folder; the chosen folder after OK.
using FolderDialogHook = bool (*)(WindowHandle owner, const QString &title, QString &folder);
FolderDialogHook set_folder_dialog_hook(FolderDialogHook hook);
bool choose_folder(WindowHandle owner, const QString &title, QString &folder);

// The colour starts as given and is the chosen one after OK.
using ColourDialogHook = bool (*)(WindowHandle owner, ColorRef &colour);
ColourDialogHook set_colour_dialog_hook(ColourDialogHook hook);
bool choose_colour(WindowHandle owner, ColorRef &colour);

constexpr std::uint32_t CF_SCREENFONTS = 0x00000001;
constexpr std::uint32_t CF_EFFECTS = 0x00000100;
constexpr std::uint32_t CF_TTONLY = 0x00040000;

struct FontChoice {
    bool has_font = false;     // the dialog starts from font when set
    LogFont font;              // character height in pixels at 96 dpi
    int point_size_tenths = 0; // the chosen size, in tenths of a point
    ColorRef colour = 0;       // with CF_EFFECTS: one of font_box_colours
};
// The sixteen colours the font dialog's colour box offers.
const std::vector<ColorRef> &font_box_colours();
using FontDialogHook = bool (*)(WindowHandle owner, std::uint32_t flags, FontChoice &choice);
FontDialogHook set_font_dialog_hook(FontDialogHook hook);
bool choose_font(WindowHandle owner, std::uint32_t flags, FontChoice &choice);
// The logical font of a toolkit font: its family as the face, its size as a character height.
LogFont logfont_of(const QFont &font);

constexpr std::uint32_t PD_PAGENUMS = 0x00000002;
constexpr std::uint32_t PD_NOSELECTION = 0x00000004;
constexpr std::uint32_t PD_NOPAGENUMS = 0x00000008;
constexpr std::uint32_t PD_PRINTSETUP = 0x00000040;
constexpr std::uint32_t PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr std::uint32_t PD_HIDEPRINTTOFILE = 0x00100000;

class QPrinter;

struct PrintRequest {
    WindowHandle owner = 0;
    QPrinter *printer = nullptr; // set up by the dialog; the dialog's own one when null
    std::uint32_t flags = 0;
    int min_page = 1, max_page = 1;
    int from_page = 1, to_page = 1; // the range chosen, with PD_PAGENUMS in flags
    int copies = 1;
    QString printer_name; // the printer chosen
};
using PrintDialogHook = bool (*)(PrintRequest &request);
PrintDialogHook set_print_dialog_hook(PrintDialogHook hook);
bool choose_printer(PrintRequest &request);
