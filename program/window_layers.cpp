/*
 * Joins the program's layers at start-up by storing functions of one layer in hook tables and
 * setters that another layer calls through. The one entry point runs straight down, mixing
 * installers, which register a whole feature, with single slots filled by name. The imaging
 * library is bound first and the colour correction applied last. The tables are shared state, so a
 * slot must be filled before the first call through it. The browser's own start-up is only stored
 * as a hook here and runs when that hook is called.
 */
#include "program/window_layers.h"

#include "app/browser_seam.h"
#include "app/merownd_app.h"
#include "app/printing/print_imaging_seams.h"
#include "app/windows/calc_grid_hooks.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_startup.h"
#include "browser/options/options_dlg.h"
#include "browser/render/build_thread.h"
#include "browser/tree/tree_kinds.h"
#include "browser/viewer/img_frame.h"
#include "builtins/canvas_object_seams.h"
#include "builtins/environment/environment_builtins.h"
#include "builtins/media/media_setup.h"
#include "builtins/media/video_builtins.h"
#include "builtins/selection_builtins.h"
#include "calc/calc_hooks.h"
#include "calc/chart/chart_hooks.h"
#include "calc/chart/chart_refresh_queue.h"
#include "calc/view/calc_view_setup.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing_hooks.h"
#include "canvas/object_commands.h"
#include "canvas/window_canvas_setup.h"
#include "colour/colour_tune.h"
#include "fields/attach_table.h"
#include "fields/canvas_fields.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/field_commands.h"
#include "fields/field_controls_setup.h"
#include "fields/field_documents.h"
#include "fields/field_object_attributes.h"
#include "fields/field_type_painters.h"
#include "fields/field_types.h"
#include "fields/item_image_seams.h"
#include "fields/painter_seams.h"
#include "fields/panel_canvas.h"
#include "fields/text_string.h"
#include "fields/window_fields.h"
#include "image/image_object_layer.h"
#include "image/image_printing.h"
#include "image/image_resources.h"
#include "image_export/image_containers.h"
#include "image_export/object_shadow.h"
#include "imaging/controls/image_button.h"
#include "imaging/controls/image_field.h"
#include "imaging/imaging_calls.h"
#include "program/item_bitmaps.h"
#include "program/web_html_binding.h"
#include "records/cpr_field.h"
#include "text/text_layer.h"

namespace {

// The media browser keeps its settings below the program's own registry key.
void initialize_browser_settings() {
    // Without an application object the key is left as it was and initialization still goes ahead.
    // With registry_key "A" and profile_name "B" the key becomes "Software\A\B".
    if (const CMerowndApp *app = CMerowndApp::instance())
        SetBrowserProfileKey("Software\\" + app->registry_key + "\\" + app->profile_name);
    // Runs after the key is set, so the browser starts with its profile key already in place.
    theBrowserApp().Initialize();
}

} // namespace

void InstallWindowLayers() {
    // The imaging library is bound once, before the layers that call it.
    BindImagingLibrary();
    InstallDefinitionFieldMaker();
    InstallWindowCanvasSetUp();
    // The hooks are matched by position, so their order here must follow the members of the type
    // the setter takes. The lambda turns the member call GetValue into a plain function of the
    // field; it dereferences its argument unchecked, so a caller must pass a live field.
    SetCanvasFieldHooks({CreateFieldForCanvasObject, FieldTypeFromSlots,
                         [](CPR_FIELD *field) { return field->GetValue(); }, UnlinkField,
                         ReadFieldObjectAttributes, LoadListLinks});
    EditingHooks().lookupFieldTypeWord = LookupFieldTypeWord;
    InstallCanvasCommands();
    InstallPanelCanvas();
    InstallCanvasViewServices();
    InstallCanvasEditing();
    InstallInPlaceTextEditor();
    CanvasObjects().pasteObjectsAt = PasteObjectCopies;
    SetFieldInheritanceSource(FieldInheritanceOn);
    EditingHooks().parseSortOrder = ParseSortOrder;
    InstallImageObjects();
    InstallDropShadows();
    InstallImageContainers();
    PrintImaging().discardRendering = DiscardImageRendering;
    PrintImaging().setImagePrintMode = SetImagePrintMode;
    PrintImaging().redrawObjectText = RedrawObjectText;
    InstallTextElements();
    // This passes the address of a constant table of two functions. Getting that address loads
    // neither the web module nor the GL context; the first call through the table does.
    SetHtmlEngineProvider(LoadedWebHtmlEngineProvider());
    PainterHooks().drawChart = DrawChartOfField;
    PainterHooks().drawObjectHandles = DrawObjectHandles;
    PainterHooks().drawGroupHandles = DrawGroupHandles;
    InstallFieldTypePainters();
    SetChartRedrawer(RedrawChartOfField);
    // Chart and calc documents each come as a maker followed by the function that frees what it
    // made. The list is positional, so keep each pair together and in this order.
    SetFieldDocumentMakers({MakeChartOfField, FreeChartOfField, MakeCalcOfField, FreeCalcOfField,
                            MakeCalcFrameOfField});
    SetFieldDocumentHooks({SetCalcCellValue, ChartValueChangedOfField});
    InstallCalcGridView();
    SetCalcGridHooks({CalcGridViewOfField, CalcCellAtScreenPoint});
    InstallFieldControls();
    RegisterImageFieldControls();
    RegisterImageButtonControl();
    ItemImages().itemBitmap = ItemBitmapOfPicture;
    // Also positional: chart, calc, then video.
    SetFieldCommandHooks({ChartMessageOfField, CalcMessageOfField, VideoCommandOfField});
    InstallMediaBuiltins();
    // Stored, not called: the application object is looked up when the hook runs, so it need not
    // exist yet at this line.
    BrowserHooks().initialize = initialize_browser_settings;
    RegisterFolderTreeKinds();
    BuildThread::Install();
    CImgFrame::Install();
    BrowserHooks().createWindow = CreateBrowserWindow;
    BrowserHooks().initialUpdate = BrowserInitialUpdate;
    // These two lambdas fetch the browser application anew at each call, so filling the slots does
    // not touch that object.
    BrowserHooks().isInitialFolderShown = [] { return theBrowserApp().IsInitialFolderShown(); };
    BrowserHooks().showInitialFolder = [] { theBrowserApp().ShowInitialFolder(); };
    BrowserHooks().action = BrowserWindowAction;
    BrowserHooks().setOption = SetBrowserWindowOption;
    BrowserHooks().shortcutKey = BrowserShortcutKey;
    BrowserApplicationHooks().openDefaultFolder = OpenBrowserDefaultFolder;
    RegisterBrowserMessages();
    InstallOptionsDialog();
    InstallFavoritesOptionsPage();
    BrowserHooks().resourceModule = GetResourceModule;
    BrowserHooks().setResourceModule = SetResourceModule;
    // Images are corrected for the monitor model the user chose last.
    ApplyColorTuneSelection();
}
