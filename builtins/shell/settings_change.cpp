/*
 * Passes a change of the system settings on to the open windows and to the script. A filter on the
 * application object turns palette and font changes into NotifyScriptWinIniChange, which can also
 * be called directly with a section name. That call first reloads the pictures that depend on
 * system colours and then runs the script's handler, so the handler finds the fields already told.
 */
#include "builtins/shell/settings_change.h"

#include "app/windows/cpr_win.h"
#include "builtins/builtin_arguments.h"
#include "builtins/printing/paper_builtins.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/slot_lookup.h"
#include "fields/field_control.h"
#include "image/image_resources.h"
#include "platform/gui/input_state.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Pictures that are drawn in the system's colours: the ".___" pictures and module
// resources.
bool follows_system_colours(const char *picture) {
    // The length must exceed 4, so the bare ending ".___" does not count, while "a.___" does.
    const std::size_t length = std::strlen(picture);
    return (length > 4 && std::strcmp(picture + length - 4, ".___") == 0) ||
           IsModuleResourceName(picture);
}

void send_field_message(FieldControl *control, const std::string &message) {
    Symbol *value = make_char(message.c_str());
    control->HandleMessage(value);
    free_value(value);
}

void reload_system_pictures(CPR_WIN *window) {
    for (CPR_FIELD *field = window->firstField; field; field = field->next) {
        if (field->type != FIELD_IMAGE && field->type != FIELD_BOX) continue;
        FieldControl *control = FieldControl::Of(field->control);
        const char *picture = plain_text_argument(field->GetValue());
        if (!control || !picture || !follows_system_colours(picture)) continue;
        // Copied because the control may change the field's value while it handles the message.
        const std::string name = picture;
        send_field_message(control, name);
        // A box also has a dimmed picture, sent after the normal one as "dim " and its name.
        if (field->type != FIELD_BOX) continue;
        const char *dim = plain_text_argument(KelGetAttr(field->object, "dim"));
        if (dim && *dim) send_field_message(control, std::string("dim ") + dim);
    }
}

void run_script_handler() {
    Symbol *handler = find_variable("WinIniChange");
    // A script without this handler, or one whose source cannot be loaded, is passed over
    // silently.
    if (!handler || handler == nil_symbol() || !ensure_source_loaded(handler)) return;
    Symbol *answer = CallScriptProcedure(0, handler);
    // Only a temporary answer is ours to free; any other storage is still in use elsewhere.
    if (answer && answer->storage == STORAGE_TEMPORARY) free_value(answer);
}

class SettingsWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // A filter on the application sees the events of every object in it, so without this test
        // one change could notify the script many times.
        if (watched == QCoreApplication::instance() &&
            (event->type() == QEvent::ApplicationPaletteChange ||
             event->type() == QEvent::ApplicationFontChange))
            NotifyScriptWinIniChange(nullptr);
        // False lets the event go on to its normal handling.
        return false;
    }
};

} // namespace

void NotifyScriptWinIniChange(const char *section) {
    BeginWaitCursor();
    // That section holds the default printer, whose paper list the script keeps.
    if (section && strcasecmp(section, "windows") == 0) free_value(bi_get_paper_types());
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record && node->record->valid) reload_system_pictures(node->record);
    run_script_handler();
    EndWaitCursor();
}

void WatchSystemSettings() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    // The application owns the watcher and deletes it. Call this once, after the application
    // exists: a second call would add a second watcher and double each notification.
    app->installEventFilter(new SettingsWatcher(app));
}
