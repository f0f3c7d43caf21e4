/*
 * Builds a constant array with one row per hook table, pairing the table's name and size with
 * functions that work on it as raw bytes. The templates below turn a table's own completer and
 * accessor into plain function pointers, so tables of different types fit one row type. A caller
 * takes the rows as a span, provides size bytes for a row, lets completeEmpty fill them, and reads
 * the live table where the row gives access to it.
 */
#include "program/hook_tables.h"

#include "app/canvas_view_services.h"
#include "app/mero_dialog.h"
#include "app/mero_panel.h"
#include "app/printing/print_imaging_seams.h"
#include "app/scheduler_calls.h"
#include "app/startup_logo.h"
#include "app/windows/calc_grid_hooks.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "builtins/canvas_object_seams.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/clip_player_seam.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing_hooks.h"
#include "canvas/image_object_seams.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/picture_calls.h"
#include "canvas/schedule_commands.h"
#include "fields/attach_table.h"
#include "fields/field_attributes.h"
#include "fields/field_commands.h"
#include "fields/field_documents.h"
#include "fields/item_image_seams.h"
#include "fields/painter_seams.h"
#include "image/effect_calls.h"
#include "imaging/imaging_calls.h"

#include <cstring>
#include <type_traits>

namespace {

// Complete is a template argument, so each instantiation is an ordinary function whose address
// fits the row's void pointer signature. The caller must provide sizeof(Table) writable bytes;
// their earlier contents and alignment do not matter, because the table is built in a local and
// copied over.
template <class Table, void (*Complete)(Table &)> void complete_empty(void *out) {
    // The byte copy below is defined only for trivially copyable types, so a table that gained,
    // say, a std::string member stops the build here.
    static_assert(std::is_trivially_copyable_v<Table>);
    // The braces make entries without an initialiser of their own null rather than indeterminate,
    // so the completer can tell which ones are unset.
    Table table{};
    Complete(table);
    std::memcpy(out, &table, sizeof(Table));
}

// The accessor runs when the row's function is called, not when the row is built, and the result
// points at the table itself, so a reader sees the entries installed by then.
template <class Table, Table &(*Live)()> const void *live() {
    return &Live();
}

// The last member is null, so a reader must test live before calling it. Through such a row only
// the completer can be checked, not the installed entries.
template <class Table, void (*Complete)(Table &)> constexpr HookTableRow kept(const char *name) {
    return {name, sizeof(Table), complete_empty<Table, Complete>, nullptr};
}

// All three arguments must agree on Table; a completer or accessor of another table does not
// compile.
template <class Table, void (*Complete)(Table &), Table &(*Live)()>
constexpr HookTableRow shared(const char *name) {
    return {name, sizeof(Table), complete_empty<Table, Complete>, live<Table, Live>};
}

// A table is walked only if it has a row here. The name is a label typed by hand, while the size
// follows the type: the PictureCalls row holds sizeof(PictureCalls) and a live function returning
// the address of Pictures().
constexpr HookTableRow rows[] = {
    shared<CanvasViewServices, CompleteCanvasViewServices, ViewServices>("CanvasViewServices"),
    kept<DialogLayerHooks, CompleteDialogLayerHooks>("DialogLayerHooks"),
    kept<PanelHooks, CompletePanelHooks>("PanelHooks"),
    shared<PrintImagingHooks, CompletePrintImagingHooks, PrintImaging>("PrintImagingHooks"),
    shared<SchedulerCalls, CompleteSchedulerCalls, Scheduler>("SchedulerCalls"),
    kept<StartupLogoHooks, CompleteStartupLogoHooks>("StartupLogoHooks"),
    kept<CalcGridHooks, CompleteCalcGridHooks>("CalcGridHooks"),
    shared<WindowCommandHooks, CompleteWindowCommandHooks, CommandHooks>("WindowCommandHooks"),
    kept<WindowCreationHooks, CompleteWindowCreationHooks>("WindowCreationHooks"),
    kept<WindowCanvasHooks, CompleteWindowCanvasHooks>("WindowCanvasHooks"),
    kept<DefinitionFieldHooks, CompleteDefinitionFieldHooks>("DefinitionFieldHooks"),
    shared<CanvasObjectHooks, CompleteCanvasObjectHooks, CanvasObjects>("CanvasObjectHooks"),
    kept<CanvasFieldHooks, CompleteCanvasFieldHooks>("CanvasFieldHooks"),
    shared<ClipPlayerHooks, CompleteClipPlayerHooks, ClipPlayers>("ClipPlayerHooks"),
    shared<ImageHandleHooks, CompleteImageHandleHooks, ImageHandles>("ImageHandleHooks"),
    shared<CanvasEditingHooks, CompleteCanvasEditingHooks, EditingHooks>("CanvasEditingHooks"),
    shared<ObjectImagingHooks, CompleteObjectImagingHooks, ImagingHooks>("ObjectImagingHooks"),
    shared<ImageObjectHooks, CompleteImageObjectHooks, ImageHooks>("ImageObjectHooks"),
    shared<PictureCalls, CompletePictureCalls, Pictures>("PictureCalls"),
    shared<ScheduleMediaHooks, CompleteScheduleMediaHooks, MediaHooks>("ScheduleMediaHooks"),
    kept<FieldDocumentHooks, CompleteFieldDocumentHooks>("FieldDocumentHooks"),
    kept<FieldMenuHooks, CompleteFieldMenuHooks>("FieldMenuHooks"),
    kept<FieldCommandHooks, CompleteFieldCommandHooks>("FieldCommandHooks"),
    kept<FieldDocumentMakers, CompleteFieldDocumentMakers>("FieldDocumentMakers"),
    shared<ItemImageHooks, CompleteItemImageHooks, ItemImages>("ItemImageHooks"),
    shared<ObjectPainterHooks, CompleteObjectPainterHooks, PainterHooks>("ObjectPainterHooks"),
    shared<EffectCalls, CompleteEffectCalls, Effects>("EffectCalls"),
    shared<ImagingCalls, CompleteImagingCalls, Imaging>("ImagingCalls"),
};

} // namespace

// The span refers to the static array above, so it stays valid for the whole run and its length
// follows the number of rows.
std::span<const HookTableRow> InstalledHookTables() {
    return rows;
}
