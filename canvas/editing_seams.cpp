#include "canvas/editing_seams.h"

#include "app/hook_defaults.h"
#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/window_events.h"
#include "platform/gui/control_bars.h"
#include "records/gpk_records.h"

#include <QString>
#include <QWidget>

#include <algorithm>

void ClearSelection(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    for (GpkObject *o = list->first; o; o = o->z_next)
        o->sel_prev = o->sel_next = nullptr;
    list->selection = nullptr;
}

int SendContextEvent(QWidget *, CPR_WIN *, CPR_FIELD *, unsigned, QPoint) {
    return 0;
}

void ShowPositionSizeStatus(CPR_WIN *window, int a, int b, int c, int d) {
    if (!window) return;
    QWidget *bar = window->statusBar;
    if (!bar && window->parentWindow) bar = window->parentWindow->statusBar;
    auto *panes = dynamic_cast<PaneStatusBar *>(bar);
    if (!panes || panes->pane_count() == 0) return;
    const int n = panes->pane_count();
    const int position = n >= 2 ? n - 2 : n - 1;
    panes->set_pane_text(position, QString("%1, %2").arg(a).arg(b));
    panes->set_pane_text(n - 1, QString("%1 x %2").arg(c).arg(d));
}

void EndTextEditing(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    list->edit_control = nullptr;
    list->edit_object = nullptr;
    list->edit_kind = 0;
}

GpkGroup *FindGroupOfObject(CPR_WIN *window, GpkObject *object) {
    if (!window->gpkList) return nullptr;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        if (g->state != OBJECT_LIVE) continue;
        for (GpkMember *m = g->members; m; m = m->next)
            if (m->object == object) return g;
    }
    return nullptr;
}

void RemoveFromGroup(CPR_WIN *, GpkGroup *group, GpkObject *object) {
    for (GpkMember **link = &group->members; *link; link = &(*link)->next) {
        if ((*link)->object != object) continue;
        GpkMember *gone = *link;
        *link = gone->next;
        delete gone;
        return;
    }
}

void DeleteGroup(CPR_WIN *window, GpkGroup *group) {
    if (!window->gpkList) return;
    for (GpkGroup **link = &window->gpkList->groups; *link; link = &(*link)->next) {
        if (*link != group) continue;
        *link = group->next;
        break;
    }
    ForgetHoveredGroup(group);
    while (GpkMember *m = group->members) {
        group->members = m->next;
        delete m;
    }
    delete group;
}

void TakeOutOfGroup(CPR_WIN *window, GpkObject *object) {
    GpkGroup *group = FindGroupOfObject(window, object);
    if (!group) return;
    RemoveFromGroup(window, group, object);
    if (!group->members) DeleteGroup(window, group);
}

void FreeAllGroups(CPR_WIN *window) {
    while (window->gpkList && window->gpkList->groups)
        DeleteGroup(window, window->gpkList->groups);
}

bool IsObjectInRect(const GpkObject *o, int left, int top, int right, int bottom) {
    int l = std::min(o->dev_x, o->dev_x + o->dev_w);
    int t = std::min(o->dev_y, o->dev_y + o->dev_h);
    int r = std::max(o->dev_x, o->dev_x + o->dev_w);
    int b = std::max(o->dev_y, o->dev_y + o->dev_h);
    bool outlined_shape = (o->type & G_FILLED) == 0 && (shape_of(o->type) & MASK_SHAPE);
    if (outlined_shape) {
        int half = o->line_width / 2;
        l -= half;
        t -= half;
        r -= half;
        b -= half;
    }
    return l >= left && t >= top && r <= right && b <= bottom;
}

ObjectImagingHooks &ImagingHooks() {
    static ObjectImagingHooks hooks = Completed(ObjectImagingHooks{});
    return hooks;
}

void CompleteHooks(ObjectImagingHooks &h) {
    FillMissingHook<"ObjectImagingHooks.loadPicture">(h.loadPicture);
    FillMissingHook<"ObjectImagingHooks.pictureSize">(h.pictureSize);
    FillMissingHook<"ObjectImagingHooks.setPictureCrop">(h.setPictureCrop);
    FillMissingHook<"ObjectImagingHooks.loadBitmap">(h.loadBitmap);
    FillMissingHook<"ObjectImagingHooks.bitmapSize">(h.bitmapSize);
    FillMissingHook<"ObjectImagingHooks.deletePicture">(h.deletePicture);
    FillMissingHook<"ObjectImagingHooks.deleteShadow">(h.deleteShadow);
    FillMissingHook<"ObjectImagingHooks.rebuildShadow">(h.rebuildShadow);
    FillMissingHook<"ObjectImagingHooks.cloneShadow">(h.cloneShadow);
    FillMissingHook<"ObjectImagingHooks.releaseTexture">(h.releaseTexture);
    FillMissingHook<"ObjectImagingHooks.cloneTexture">(h.cloneTexture);
    FillMissingHook<"ObjectImagingHooks.tileImageName">(h.tileImageName);
    FillMissingHook<"ObjectImagingHooks.gradientOf">(h.gradientOf);
    FillMissingHook<"ObjectImagingHooks.paintTexture">(h.paintTexture);
    FillMissingHook<"ObjectImagingHooks.pictureRotation">(h.pictureRotation);
    FillMissingHook<"ObjectImagingHooks.makeGradient">(h.makeGradient);
    FillMissingHook<"ObjectImagingHooks.makeTile">(h.makeTile);
}
