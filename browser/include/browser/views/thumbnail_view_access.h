// What the details view uses of the thumbnail view that owns it: the items it shows (in the
// list controller's order), the selection list both views share, the folder shown, and the
// view's refreshes. The details view owns no items; its rows carry controller positions.
#pragma once

#include "platform/shell/item_id_list.h"

#include <string>
#include <vector>

class CThumbnailListController;
class CTreeCtlData;
class CVTImage;
class QWidget;
class SelectionList;
class TargetView;

class ThumbnailViewAccess {
public:
    virtual ~ThumbnailViewAccess() = default;

    virtual CThumbnailListController &GetItems() = 0;
    // Null for a position past the end.
    virtual CVTImage *GetItem(int position) = 0;
    virtual SelectionList &GetSelection() = 0;
    // Null while no folder-tree item is shown.
    virtual CTreeCtlData *GetCurrentFolderItem() = 0;
    // The selected items' ids relative to their folder, in selection order.
    virtual std::vector<ItemIdList> GetSelectedItemIdLists() = 0;
    virtual bool OpenFolderPath(const std::string &path) = 0;
    virtual void RefreshView(int flags, bool no_restart) = 0;
    // Timer 2: 500 ms after a drag that moved files, RefreshView(0x11).
    virtual void StartReloadTimer() = 0;
    // Timer 6: 2000 ms after a context-menu command, RefreshView(0x1005).
    virtual void StartRefreshTimer() = 0;
    // Set while a drag started from either view runs; the views' targets refuse it.
    virtual void SetDragSource(bool on) = 0;
    // The item whose path goes into the drag's catalog and whose picture is the drag image.
    virtual void SetDragItem(CVTImage *item) = 0;
    virtual CVTImage *GetDragItem() = 0;
    virtual void SetStatusText(const std::string &text) = 0;
    // A command of the views' menus, for the browser frame.
    virtual void SendFrameCommand(int command) = 0;
    // The thumbnail view as a drop place: drops on either view go to the folder it shows.
    virtual TargetView *GetTargetView() = 0;
    // The window the timers and the views' drags belong to.
    virtual QWidget *GetWindow() = 0;
};
