#include "platform/gui/common_dialogs.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/toolkit_colors.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <cstring>

namespace {

FileDialogHook file_dialog_hook = nullptr;
FolderDialogHook folder_dialog_hook = nullptr;
ColourDialogHook colour_dialog_hook = nullptr;
FontDialogHook font_dialog_hook = nullptr;
PrintDialogHook print_dialog_hook = nullptr;

template <typename Hook> Hook replace_hook(Hook &slot, Hook hook) {
    Hook previous = slot;
    slot = hook;
    return previous;
}

ColorRef colour_ref_of(const QColor &c) {
    return RGB(c.red(), c.green(), c.blue());
}

// A file dialog whose confirmation the request may refuse.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(const FileDialogRequest &request)
        : QFileDialog(widget_of(request.owner), request.title, request.folder), request_(request) {
        setOption(QFileDialog::DontUseNativeDialog);
        connect(this, &QFileDialog::filterSelected, this, &CheckedFileDialog::onFilterSelected);
        connect(this, &QFileDialog::currentChanged, this, &CheckedFileDialog::onCurrentChanged);
        auto *grid = qobject_cast<QGridLayout *>(layout());
        if (request.side_panel && grid)
            if (QWidget *panel = request.side_panel(this))
                grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        // Typing a folder's name moves into it, and the selection moves with it: the typed
        // path would otherwise stay in the name box and keep the dialog from confirming its
        // folder. Only a file choice is asked about.
        if (!files.isEmpty() && QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();
            if (isVisible()) onCurrentChanged(files.first());
            return;
        }
        if (request_.accept_check && !files.isEmpty() && !request_.accept_check(files.first()))
            return;
        QFileDialog::accept();
    }

private:
    QLineEdit *nameEdit() const { return findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

    void onFilterSelected(const QString &filter) {
        QLineEdit *edit = nameEdit();
        if (!request_.filter_selected || !edit) return;
        QString name =
            request_.filter_selected(int(nameFilters().indexOf(filter)) + 1, edit->text());
        if (!name.isEmpty()) edit->setText(name);
    }

    void onCurrentChanged(const QString &path) {
        QLineEdit *edit = nameEdit();
        if (!request_.current_changed || !edit) return;
        QString name = request_.current_changed(path);
        if (name.isEmpty()) return;
        for (QAbstractItemView *view : findChildren<QAbstractItemView *>())
            if (view->selectionModel()) view->selectionModel()->clearSelection();
        edit->setText(name);
    }

    const FileDialogRequest &request_;
};

bool file_dialog(const FileDialogRequest &request, FileDialogAnswer &answer) {
    CheckedFileDialog dialog(request);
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
    if (request.filter_index > 0 && request.filter_index <= filters.size())
        dialog.selectNameFilter(filters[request.filter_index - 1]);
    if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
    if (dialog.exec() != QDialog::Accepted) return false;
    answer.paths.clear();
    for (const QString &path : dialog.selectedFiles())
        answer.paths.push_back(path);
    answer.folder = dialog.directory().absolutePath();
    return !answer.paths.empty();
}

bool colour_dialog(WindowHandle owner, ColorRef &colour) {
    QColorDialog dialog(color_to_qcolor(colour), widget_of(owner));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    colour = colour_ref_of(dialog.selectedColor());
    return true;
}

QComboBox *font_colour_box(ColorRef colour, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("fontColourBox"));
    for (ColorRef c : font_box_colours()) {
        QPixmap swatch(24, 12);
        swatch.fill(color_to_qcolor(c));
        box->addItem(QIcon(swatch), color_to_qcolor(c).name(), QVariant::fromValue(c));
        if (c == colour) box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

// The toolkit's font chooser with a colour box below it under the effects flag.
bool font_dialog(WindowHandle owner, std::uint32_t flags, FontChoice &choice) {
    QDialog dialog(widget_of(owner));
    dialog.setWindowTitle(QFontDialog::tr("Select Font"));
    auto *fonts = new QFontDialog(&dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    if (flags & CF_TTONLY) fonts->setOption(QFontDialog::ScalableFonts);
    if (choice.has_font) fonts->setCurrentFont(create_font(choice.font).qfont);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    QComboBox *colours = nullptr;
    if (flags & CF_EFFECTS) {
        auto *row = new QHBoxLayout;
        colours = font_colour_box(choice.colour, &dialog);
        auto *label = new QLabel(QFontDialog::tr("&Color:"), &dialog);
        label->setBuddy(colours);
        row->addWidget(label);
        row->addWidget(colours, 1);
        layout->addLayout(row);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    QFont chosen = fonts->currentFont();
    choice.font = logfont_of(chosen);
    choice.point_size_tenths = int(chosen.pointSizeF() * 10 + 0.5);
    choice.has_font = true;
    if (colours) choice.colour = colours->currentData().value<ColorRef>();
    return true;
}

bool folder_dialog(WindowHandle owner, const QString &title, QString &folder) {
    QString chosen = QFileDialog::getExistingDirectory(widget_of(owner), title, folder,
                                                       QFileDialog::ShowDirsOnly |
                                                           QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return false;
    folder = chosen;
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

FolderDialogHook set_folder_dialog_hook(FolderDialogHook hook) {
    return replace_hook(folder_dialog_hook, hook);
}

bool choose_folder(WindowHandle owner, const QString &title, QString &folder) {
    return folder_dialog_hook ? folder_dialog_hook(owner, title, folder)
                              : folder_dialog(owner, title, folder);
}

const std::vector<ColorRef> &font_box_colours() {
    static const std::vector<ColorRef> colours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return colours;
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
