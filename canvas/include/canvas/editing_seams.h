// What the object records need of canvas editing: the selection, in-place text editing, the
// groups, the inside test of owners; and the release of the pictures, shadows and textures
// that the imaging code hangs on objects (through hooks it installs).
#pragma once

#include "canvas/editing/alignment.h"
#include "canvas/editing/groups.h"
#include "platform/gui/system_tables.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
class QWidget;
struct GpkGroup;
struct Symbol;
class CPV2_Image;
class ObjectShadow;
class CTextureObject;

void ClearSelection(CPR_WIN *window);
// A right press on a window or field control (point in the caller's client pixels); non-zero
// when the context handling took it, 0 when the caller's own handling (a context menu) runs.
// Canvas views and dialogs give it to the mouse procedure; otherwise "mouse3" of the window
// or field names a procedure or (for a window) a window command.
int SendContextEvent(QWidget *source, CPR_WIN *window, CPR_FIELD *field, unsigned flags,
                     QPoint point);
// Writes a position (a, b) and a size or second point (c, d) into the two status panes that
// show them.
void ShowPositionSizeStatus(CPR_WIN *window, int a, int b, int c, int d);
void EndTextEditing(CPR_WIN *window);
// The group rule of the selection: for an object, its first live group (for a group,
// itself). Asked to select (select true): a selected group is taken out (answer 0); else in
// single mode the selection becomes the group alone, in extend mode the group is pushed unless
// a member is selected (answer 1 when the group was selected). Asked to unselect: 1 when a
// selected group was taken out. An object in no group answers 0, and in single selecting mode
// the selection is cleared first.
int SelectGroup(CPR_WIN *window, void *entry, bool single, bool select);

// Canvas editing services that object messages and geometry edits call.
struct Symbol;
struct Font;
// Invalidates the object's painted extent on the view of its side, or, while refreshes are
// off, marks it for the matching refreshOn.
void InvalidateObject(CPR_WIN *window, GpkObject *object);
// Moves the object and the objects a container owns; the geometry is written back by the
// geometry edit itself.
void MoveCanvasObject(CPR_WIN *window, GpkObject *object, int dx, int dy);
// The handle (1 the bottom-right corner) moved to (x, y) in page units.
void ResizeCanvasObject(CPR_WIN *window, GpkObject *object, int handle, int x, int y);
// Device bounds of the logical rectangle, widened by half the pen of unfilled lines, arcs,
// polylines and curves wider than 1; 0, 0, 0, 0 for no object.
void GetObjectBounds(CPR_WIN *window, const GpkObject *object, int *left, int *top, int *right,
                     int *bottom);
// Hides or shows the object with the objects a container owns; in design mode the
// definition's "status" says "hide" while it is hidden.
void SetObjectHidden(CPR_WIN *window, GpkObject *object, int hidden);
void LowerObjectToBottom(CPR_WIN *window, GpkObject *object);
void LowerObjectOneLevel(CPR_WIN *window, GpkObject *object);
void RaiseObjectToTop(CPR_WIN *window, GpkObject *object);
void RaiseObjectOneLevel(CPR_WIN *window, GpkObject *object);
// Above (1) or below (0) the object whose definition has that name; nothing when none.
void PlaceObjectRelative(CPR_WIN *window, GpkObject *object, const char *name, int above);
// Takes the object out of the z-order and links it above `below` (the bottom when null).
void RelinkObjectAbove(CPR_WIN *window, GpkObject *object, GpkObject *below);
// Marks a live object that is not locked deleted (kept for undo), with a container's objects,
// as one undo step; 1 deleted (with its twin on a child canvas), 0 refused. A deleted link line
// is then reported to the field layer, which drops its link.
int DeleteCanvasObject(CPR_WIN *window, GpkObject *object);
using LinkLineDeletedHandler = void (*)(CPR_WIN *window, GpkObject *line);
void SetLinkLineDeletedHandler(LinkLineDeletedHandler handler);
// Mode 0 selects the entry (object or group) alone, bits 4 and 8 extend (a selected entry
// is taken out), -1 selects it alone as forced and other negative modes extend as forced
// (hidden and locked entries too, without the group rule). 1 when the entry is selected.
int AddToSelection(CPR_WIN *window, GpkObject *object, int mode);
void RemoveFromSelection(CPR_WIN *window, GpkObject *object);
void UnselectGroup(CPR_WIN *window, GpkGroup *group);
// The union of the selected records' device rectangles into the list's selection rectangle.
void UpdateSelectionRect(CPR_WIN *window);
// One coordinate snapped as SnapToGrid (canvas/editing/page_geometry.h) snaps a point. Axis 0
// is x, 1 is y.
int SnapToGrid(CPR_WIN *window, int value, int axis);
// The slot's first value, when it has one, replaced by the value.
void ReplaceSlot(Symbol *frame, const char *name, Symbol *value, Symbol *certification,
                 Symbol *justification);
// A copy of the font text before its last comma (the whole text without one) becomes the
// object's, its font from the cache; a plain text object's font takes its element's rotation. 1.
int SetObjectFontFromSpec(CPR_WIN *window, GpkObject *object, const char *spec);

// The services that in-place text editing and window change procedures provide.
// A rectangle of selected items, in page units.
struct ItemRect {
    int left, top, right, bottom;
};

// What a press of the input or function tool did to a drawn field under it.
enum : int { DRAWN_FIELD_NONE = 0, DRAWN_FIELD_TAKEN = 1, DRAWN_FIELD_CONTAINER = 2 };

struct CanvasEditingHooks {
    void (*beginObjectTextEdit)(CPR_WIN *, GpkObject *) = nullptr;
    // The field layer's in-place text editor on the view over the rectangle (the view's
    // logical units), and its edit widget; null when none could be made.
    void *(*createTextEditor)(CPR_WIN *, const QRect &rect, QWidget *view) = nullptr;
    QWidget *(*textEditorWidget)(void *editor) = nullptr;
    // The field layer's handling of a press (page point) on a drawn field in input mode: an
    // in-place editor opened, a link line selected or a hot area, label or chart told
    // (taken), or a container pressed.
    int (*pressDrawnField)(CPR_WIN *, int x, int y, std::uint32_t keys) = nullptr;
    void (*queryWindowChangeProc)(CPR_WIN *, const char *event, int, int) = nullptr;
    // The field type code of a field type word at the start of the text, 0 for none.
    int (*lookupFieldTypeWord)(const char *text) = nullptr;
    // What the window commands ask of canvas editing beyond the small services here.
    int (*sendToolEvent)(CPR_WIN *window, GpkObject *object, int x, int y) = nullptr;
    int (*alignSelection)(CPR_WIN *window, const char *side) = nullptr;
    void (*groupSelection)(CPR_WIN *window) = nullptr;
    void (*ungroupSelection)(CPR_WIN *window) = nullptr;
    void (*cutSelection)(CPR_WIN *window) = nullptr;
    void (*copySelection)(CPR_WIN *window) = nullptr;
    void (*pasteSelection)(CPR_WIN *window) = nullptr;
    void (*fitPageToObjects)(CPR_WIN *window, ItemRect rect) = nullptr;
    int (*parseSortOrder)(CPR_WIN *window, const char *text) = nullptr;
    void (*applyStyleClass)(CPR_WIN *window, Symbol *definition, GpkObject *object,
                            Symbol *style_class, int flag) = nullptr;
};
CanvasEditingHooks &EditingHooks();
void CompleteCanvasEditingHooks(CanvasEditingHooks &hooks);

class Bitmap;
class DrawContext;
class QImage;
struct EdgeRect;

struct ObjectImagingHooks {
    // A picture of a resolved file or resource name, null when it does not load.
    CPV2_Image *(*loadPicture)(const char *name) = nullptr;
    void (*pictureSize)(const CPV2_Image *, int *width, int *height) = nullptr;
    void (*setPictureCrop)(CPV2_Image *, int width, int height) = nullptr;
    // A bitmap of a shipped resource ("module::name") or of an XBM file found by the image
    // name search, null when none.
    Bitmap *(*loadBitmap)(const char *name) = nullptr;
    void (*bitmapSize)(const Bitmap *, int *width, int *height) = nullptr;
    void (*deletePicture)(CPV2_Image *) = nullptr;
    // Frees what the picture can rebuild (a deleted object's, kept for undo).
    void (*releasePicture)(CPV2_Image *) = nullptr;
    void (*deleteShadow)(ObjectShadow *) = nullptr;
    void (*rebuildShadow)(ObjectShadow *) = nullptr;
    // While held the shadow is not drawn; let go, it is built again.
    void (*holdShadow)(ObjectShadow *, bool held) = nullptr;
    // After a zoom change: the shadow is built again at the new scale.
    void (*rebuildShadowAtNewScale)(ObjectShadow *) = nullptr;
    // The copy belongs to `copy`, an object of `window`.
    ObjectShadow *(*cloneShadow)(const ObjectShadow *, CPR_WIN *window, GpkObject *copy) = nullptr;
    void (*releaseTexture)(CTextureObject *) = nullptr;
    CTextureObject *(*cloneTexture)(const CTextureObject *) = nullptr;
    // The image of a tile fill, null for other fills.
    const char *(*tileImageName)(const CTextureObject *) = nullptr;
    // A gradient fill's two colours and number; false for other fills.
    bool (*gradientOf)(const CTextureObject *, ColorRef *, ColorRef *, unsigned *) = nullptr;
    // Paints the fill into the rectangle (device pixels) at the scale factors, within the
    // context's clip.
    void (*paintTexture)(CTextureObject *, DrawContext *, const EdgeRect &, double scale_x,
                         double scale_y) = nullptr;
    // True for a picture that is a plain bitmap.
    bool (*isPlainBitmap)(const CPV2_Image *) = nullptr;
    // The picture's rotation in degrees.
    int (*pictureRotation)(const CPV2_Image *) = nullptr;
    // The rectangle (left, top, right, bottom) widened to cover the shadow, from its settings.
    void (*shadowBounds)(const ObjectShadow *, std::int32_t *rect) = nullptr;
    // The rectangle the picture covers turned about its centre; with_handle takes in the
    // rotation handle.
    void (*rotatedPictureBounds)(CPV2_Image *, std::int32_t *rect, int with_handle) = nullptr;
    // Puts the picture on the clipboard through the imaging library's copy of its base handle
    // (what the clipboard held is replaced); false when it cannot.
    bool (*copyPictureToClipboard)(const CPV2_Image *) = nullptr;
    // A gradient fill from the first colour to the second with its size word, and a tile fill
    // of a bitmap name in two colours; null when none can be made.
    CTextureObject *(*makeGradient)(ColorRef first, ColorRef second, unsigned size) = nullptr;
    CTextureObject *(*makeTile)(const char *bitmap_name, ColorRef background,
                                ColorRef foreground) = nullptr;
    // Writes a fill's picture as an image file of the format its name's extension names
    // (eight_bit: a compressed 8-bit file); non-zero when written.
    int (*writeFillPicture)(const char *file, const QImage &picture, bool eight_bit) = nullptr;
};
ObjectImagingHooks &ImagingHooks();
// Fills the empty entries with their reporting defaults.
void CompleteObjectImagingHooks(ObjectImagingHooks &hooks);

// What the window command language asks of canvas editing. The small ones are built here;
// the others stand behind EditingHooks() until canvas editing fills them.
// Appends an object or group to the selection; forced adds a locked or hidden one too.
void AddItemToSelection(CPR_WIN *window, void *item, bool forced);
// The rectangle of a selected object or group, in page units.
ItemRect SelectedItemRect(CPR_WIN *window, void *item);
// The selected objects become deleted, recorded as one undo group.
void DeleteSelection(CPR_WIN *window);
void CutSelection(CPR_WIN *window);
void CopySelection(CPR_WIN *window);
void PasteSelection(CPR_WIN *window);
void FitPageToObjects(CPR_WIN *window, ItemRect rect);
