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

int SendContextEvent(QWidget *, CPR_WIN *, CPR_FIELD *, unsigned, QPoint) {
    return 0;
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
    FillMissingHook<"ObjectImagingHooks.releasePicture">(h.releasePicture);
    FillMissingHook<"ObjectImagingHooks.deleteShadow">(h.deleteShadow);
    FillMissingHook<"ObjectImagingHooks.rebuildShadow">(h.rebuildShadow);
    FillMissingHook<"ObjectImagingHooks.cloneShadow">(h.cloneShadow);
    FillMissingHook<"ObjectImagingHooks.releaseTexture">(h.releaseTexture);
    FillMissingHook<"ObjectImagingHooks.cloneTexture">(h.cloneTexture);
    FillMissingHook<"ObjectImagingHooks.tileImageName">(h.tileImageName);
    FillMissingHook<"ObjectImagingHooks.gradientOf">(h.gradientOf);
    FillMissingHook<"ObjectImagingHooks.paintTexture">(h.paintTexture);
    FillMissingHook<"ObjectImagingHooks.isPlainBitmap">(h.isPlainBitmap);
    FillMissingHook<"ObjectImagingHooks.pictureRotation">(h.pictureRotation);
    FillMissingHook<"ObjectImagingHooks.makeGradient">(h.makeGradient);
    FillMissingHook<"ObjectImagingHooks.makeTile">(h.makeTile);
    FillMissingHook<"ObjectImagingHooks.writeFillPicture">(h.writeFillPicture);
}
