/*
 * Builds the table of script built-ins from a .def list and hands the natives to the engine. Each
 * row holds an argument count, a name, an address and a binding that tells whether the function is
 * supplied here or by the engine itself. BuiltinTable shows all the rows, while RegisterBuiltins
 * passes on just those bound here, in one run for each argument count.
 */
#include "builtins/application_builtin_table.h"

#include "builtins/application_builtins.h"
#include "builtins/browsers/browser_list.h"
#include "builtins/calc_builtins.h"
#include "builtins/canvas_builtins.h"
#include "builtins/colour_dialog_builtins.h"
#include "builtins/colour_map_builtins.h"
#include "builtins/context_builtins.h"
#include "builtins/cursor_builtins.h"
#include "builtins/dialogs/common_dialog_builtins.h"
#include "builtins/editing/text_editing.h"
#include "builtins/environment/environment_builtins.h"
#include "builtins/files/file_listing.h"
#include "builtins/files/file_operations.h"
#include "builtins/form_builtins.h"
#include "builtins/ftp/ftp_builtins.h"
#include "builtins/help_builtins.h"
#include "builtins/images/image_info_builtins.h"
#include "builtins/images/thumbnail_builtins.h"
#include "builtins/keys/key_playback.h"
#include "builtins/library/html_save_run.h"
#include "builtins/library/library_calls.h"
#include "builtins/library/site_conversion.h"
#include "builtins/mail/mail_builtins.h"
#include "builtins/media/mci_strings.h"
#include "builtins/media/sound_builtins.h"
#include "builtins/media/video_builtins.h"
#include "builtins/mode_timer_builtins.h"
#include "builtins/page_scale_builtins.h"
#include "builtins/panel_builtins.h"
#include "builtins/popup_menu_builtins.h"
#include "builtins/printing/paper_builtins.h"
#include "builtins/printing/print_job_builtins.h"
#include "builtins/profile/profile_builtins.h"
#include "builtins/selection_builtins.h"
#include "builtins/selection_info_builtins.h"
#include "builtins/shell/list_link_builtins.h"
#include "builtins/shell/shell_builtins.h"
#include "builtins/status_message_builtins.h"
#include "builtins/stubs/fixed_answer_builtins.h"
#include "builtins/system/live_update_builtin.h"
#include "builtins/system/system_info_builtins.h"
#include "builtins/text/font_text_builtins.h"
#include "builtins/text/shared_file.h"
#include "builtins/text/string_utilities.h"
#include "builtins/text/url_colour_builtins.h"
#include "builtins/window_builtins.h"
#include "canvas/editing/group_builtins.h"
#include "fields/field_attributes.h"
#include "fields/window_fields.h"
#include "image_export/animated_gif.h"
#include "image_export/image_containers.h"
#include "image_export/save_window_image.h"
#include "text/text_layer.h"
#include "text/vertical_text.h"

#include "engine/builtin_table.h"

#include <vector>

namespace {

// An engine row has a null address, so the binding test in RegisterBuiltins must keep it out of
// the runs.
#define BUILT(arity, name, native) {arity, name, native_address(native), BuiltinBinding::here},
#define ENGINE(arity, name) {arity, name, nullptr, BuiltinBinding::engine},
// The .def expands inside this initializer, so both macros must be defined before it is included.
const BuiltinRow builtin_rows[] = {
#include "builtins/application_builtin_table.def"
};
#undef BUILT
#undef ENGINE

// A row with more arguments than this would be in the table but never registered.
constexpr int MAX_ARITY = 4;

} // namespace

std::span<const BuiltinRow> BuiltinTable() {
    return builtin_rows;
}

void RegisterBuiltins() {
    for (int arity = 0; arity <= MAX_ARITY; ++arity) {
        std::vector<BuiltinEntry> run;
        for (const BuiltinRow &row : builtin_rows)
            if (row.arity == arity && row.binding == BuiltinBinding::here)
                run.push_back({row.name, row.native});
        // The pointer passed below carries no length, so a pair of nulls marks the end of the run.
        // An argument count without rows sends the end mark alone.
        run.push_back({nullptr, nullptr});
        register_builtin_run(run.data(), arity);
    }
}
