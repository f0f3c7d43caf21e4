/*
 * Starts documents and programs, makes folders and answers questions about images for the script.
 * Starting runs in two steps: ShellCommandFor only decides on program, arguments and folder, and
 * start_detached then looks the program up and launches it without waiting. Image questions about
 * an open window are answered from its canvas objects, and for sizes also from its image fields;
 * without a window the image is loaded just to be measured. KelOUT answers in one shared buffer,
 * so its results are copied into strings before it is called again.
 */
#include "builtins/shell/shell_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/files/existing_folder.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "fields/field_control.h"
#include "image/cpv2_image.h"
#include "image/image_painting.h"
#include "imaging/controls/image_field.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The subtype of a canvas image that was told "scale yes".
constexpr std::int32_t IMAGE_SCALED_TO_RECTANGLE = 4;

// A path the started program cannot take for one of its options.
std::string as_path_argument(const std::string &path) {
    // For example "-a.pdf" becomes "./-a.pdf", which names the same file; absolute paths pass
    // unchanged.
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

bool is_executable_file(const std::string &path) {
    struct stat st {};
    // The regular file test is needed because folders normally carry execute permission too and
    // would pass the access check alone.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The text of a slot of the document value when it holds a char value with a text.
std::string char_slot_text(Symbol *document, const char *slot) {
    Symbol *v = KelGetAttr(document, slot);
    const char *text = value_type(v) == TYPE_CHAR ? plain_text_argument(v) : nullptr;
    // Returned as a string of its own, so a later KelOUT cannot overwrite it.
    return text && *text ? KelOUT(text) : "";
}

Symbol *start_detached(const ShellCommand &command) {
    // The lookup comes first, so a missing opener or print command answers NOSYM before anything
    // is launched.
    const QString program = QStandardPaths::findExecutable(QString::fromStdString(command.program));
    if (program.isEmpty()) return NOSYM;
    QStringList arguments;
    for (const std::string &a : command.arguments)
        arguments << QString::fromStdString(a);
    // A yes means only that the process was started; how it ends is not seen here.
    return logical_answer(
        QProcess::startDetached(program, arguments, QString::fromStdString(command.folder)));
}

Symbol *shell_execute(const std::string &verb, const char *document,
                      const std::string &parameters) {
    ShellCommand command;
    if (!ShellCommandFor(verb, KelOUT(document), parameters, command)) return NOSYM;
    return start_detached(command);
}

// The first canvas image of the window made from the definition that has a picture.
GpkObject *canvas_image_of(CPR_WIN *w, Symbol *definition) {
    if (!w->gpkList) return nullptr;
    // The list runs from the bottom of the z-order, so of several images made from one definition
    // the lowest with a picture is taken.
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (o->definition == definition && o->type == G_IMAGE && o->image) return o;
    return nullptr;
}

// The first image field of the window shown by that object that has a control.
CPR_FIELD *image_field_of(CPR_WIN *w, Symbol *object) {
    for (CPR_FIELD *f = w->firstField; f; f = f->next)
        if (f->type == FIELD_IMAGE && f->control && f->objectNumber &&
            f->objectNumber == object->number)
            return f;
    return nullptr;
}

Symbol *store_source_size(const CPV2_Image &picture, Symbol *width, Symbol *height) {
    set_int_value(width, picture.GetSourceWidth());
    set_int_value(height, picture.GetSourceHeight());
    return YESSYM;
}

Symbol *window_image_size(CPR_WIN *w, Symbol *image, Symbol *width, Symbol *height) {
    // The canvas is searched before the fields, so an object shown in both ways is measured on the
    // canvas.
    if (GpkObject *o = canvas_image_of(w, image))
        return store_source_size(*o->image, width, height);
    CPR_FIELD *field = image_field_of(w, image);
    // A control of another class turns into null here and ends like a missing one.
    const CImage *control =
        field ? dynamic_cast<const CImage *>(FieldControl::Of(field->control)) : nullptr;
    if (!control || !control->picture()) return NOSYM;
    return store_source_size(*control->picture(), width, height);
}

Symbol *named_image_size(Symbol *image, Symbol *width, Symbol *height) {
    std::string name;
    if (value_type(image) == TYPE_INT) {
        // An int is a container number: 7 loads "ImageContainer 7".
        name = "ImageContainer " + std::to_string(value_int(image));
    } else if (const char *text = text_argument(image)) {
        if (!*text) return NOSYM;
        name = KelOUT(text);
    } else {
        return NOSYM;
    }
    // The picture is owned here and freed on every way out, since only its size is wanted.
    std::unique_ptr<CPV2_Image> picture(LoadImageObject(name, 0, 1));
    if (!picture || !picture->IsLoaded()) return NOSYM;
    return store_source_size(*picture, width, height);
}

} // namespace

bool ShellCommandFor(const std::string &verb, const std::string &document,
                     const std::string &parameters, ShellCommand &command) {
    // An empty document returns before the command is touched. An unknown verb returns false
    // later, with the folder already set and the arguments cleared, so use the command only after
    // true.
    if (document.empty()) return false;
    const std::size_t slash = document.find_last_of('/');
    // A web address holds slashes too, but names no folder to work in.
    command.folder = slash == std::string::npos ? std::string() : document.substr(0, slash + 1);
    if (!IsExistingFolder(command.folder)) command.folder.clear();
    command.arguments.clear();
    // The parameters are used only for an executable file; printing and the desktop opener drop
    // them.
    if (verb == "print") {
        command.program = "lp";
        command.arguments.push_back(as_path_argument(document));
        return true;
    }
    if (verb != "open") return false;
    if (is_executable_file(document)) {
        // A program runs itself, its parameters split as words but never read by a shell.
        command.program = slash == std::string::npos ? "./" + document : document;
        // Double quotes keep words together: a "b c" becomes the two arguments a and b c.
        for (const QString &word : QProcess::splitCommand(QString::fromStdString(parameters)))
            command.arguments.push_back(word.toStdString());
        return true;
    }
    command.program = "xdg-open";
    command.arguments.push_back(as_path_argument(document));
    return true;
}

// The value plays two parts: its text is the path, and its slots "action" and "arguments" hold the
// verb and the parameters. A missing or empty action means "open".
Symbol *bi_ShellExecute(Symbol *document) {
    const char *path = plain_text_argument(document);
    if (!path || !*path) return NOSYM;
    std::string verb = char_slot_text(document, "action");
    if (verb.empty()) verb = "open";
    return shell_execute(verb, path, char_slot_text(document, "arguments"));
}

Symbol *bi_ShellExecuteFile(Symbol *parameters, Symbol *file) {
    const char *path = plain_text_argument(file);
    const char *words = text_argument(parameters);
    if (!path || !words || !*path) return NOSYM;
    // The words become a string before shell_execute runs, which converts the path with the same
    // buffer.
    return shell_execute("open", path, KelOUT(words));
}

Symbol *bi_mkdir(Symbol *folder) {
    const char *text = text_argument(folder);
    if (!text) return MUSYM;
    if (!*text) return NOSYM;
    // The process's umask narrows the mode. Only the last folder of the path is made, so a missing
    // parent answers NOSYM, as does a folder that already exists.
    return logical_answer(::mkdir(KelOUT(text), 0777) == 0);
}

Symbol *bi_get_num_pages(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return NOSYM;
    // An open window without a matching picture answers 0, while a missing window answers NOSYM.
    if (w->gpkList)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (o->definition == object && o->type == G_IMAGE && o->image)
                return make_int(o->image->pageCount);
    return make_int(0);
}

Symbol *bi_w_imagesize(Symbol *height, Symbol *width, Symbol *image, Symbol *window) {
    // Both variables are checked before any image is searched or loaded, so no answer is stored in
    // just one of them.
    if (!is_result_variable(width) || !is_result_variable(height)) return NOSYM;
    // Once the window is found, the image is taken as an object of it; there is no falling back to
    // a file name.
    if (CPR_WIN *w = FindWindowRecord(window)) return window_image_size(w, image, width, height);
    return named_image_size(image, width, height);
}

Symbol *bi_w_image_scale_size(Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    GpkObject *o = w ? canvas_image_of(w, object) : nullptr;
    if (!o) return NOSYM;
    if (o->subtype != IMAGE_SCALED_TO_RECTANGLE) return object;
    // Right and bottom are the last pixels inside: dev_x 10 with dev_w 100 gives 109. The corners
    // are read from r after the fitting call, which adjusts it in place.
    ImgRect r{o->dev_x, o->dev_y, o->dev_x + o->dev_w - 1, o->dev_y + o->dev_h - 1};
    FitImageInRect(*o->image, r);
    Symbol *corners = make_char("yes");
    char name[16];
    // The name buffer serves both corners, so each slot must be set before the next name is made.
    set_point_slot(corners, point_slot_name(1, name), r.left, r.top);
    set_point_slot(corners, point_slot_name(2, name), r.right, r.bottom);
    return corners;
}

Symbol *bi_SaveFileToFile(Symbol *options, Symbol *destination, Symbol *source) {
    if (value_type(source) != TYPE_CHAR || value_type(destination) != TYPE_CHAR) return MUSYM;
    const char *source_text = value_text(source), *destination_text = value_text(destination);
    // The output conversion answers in one buffer: each text is copied out first.
    const std::string from = KelOUT(source_text ? source_text : "");
    const std::string to = KelOUT(destination_text ? destination_text : "");
    const char *option_text = text_argument(options);
    const std::string option_words = option_text ? KelOUT(option_text) : "";
    // Options that are no text are passed as null, which keeps them apart from an empty option
    // text.
    return logical_answer(Imaging().convertFile(from.c_str(), to.c_str(),
                                                option_text ? option_words.c_str() : nullptr) != 0);
}

Symbol *bi_ocx_list() {
    // No class registry holds ActiveX controls here: the frame stays without slots.
    return make_char("");
}
