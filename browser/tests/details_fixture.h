// A thumbnail view as the details view sees it: items in a list controller, the shared
// selection list, and a record of what the details view asked of it.
#pragma once

#include "browser/thumbview/selection_list.h"
#include "browser/transfer/target_info.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"
#include "test_item.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// A file item with the facts the test gives, not the file system's.
class FactsItem : public TestItem {
public:
    // Size and time default to 0, so a test states only the facts it checks.
    explicit FactsItem(const std::string &path, std::uint64_t size = 0, FileTime written = 0)
        : TestItem(path), size_(size), written_(written) {}
    // The single time given to the constructor answers for creation, access and writing alike.
    FileTime GetCreationTime() override { return written_; }
    FileTime GetLastAccessTime() override { return written_; }
    FileTime GetLastWriteTime() override { return written_; }
    std::uint64_t GetFileSize() override { return size_; }

private:
    std::uint64_t size_;
    FileTime written_;
};

class FakeThumbnailView : public ThumbnailViewAccess,
                          public ThumbnailListDocument,
                          public TargetView {
public:
    // The controller gets this object as its document before the constructor has finished. By then
    // items and states already exist, because they are declared ahead of it.
    FakeThumbnailView() : controller(this) {}

    // Adds the item at the end of the list; its position.
    int Add(std::unique_ptr<CVTImage> item) {
        // Both vectors grow together, so an item's key is its index in each. The first item added
        // gets key 0, and the controller stores that key, not a pointer.
        items.push_back(std::move(item));
        states.push_back(0);
        return controller.Add(std::uint32_t(items.size() - 1));
    }

    // ThumbnailViewAccess.
    CThumbnailListController &GetItems() override { return controller; }
    // Takes a list position, while the const overload further down takes a key. The two part ways
    // once a test removes an entry from the controller, because items itself keeps its length.
    CVTImage *GetItem(int position) override {
        return position >= 0 && position < controller.GetCount() ? controller.GetAt(position)
                                                                 : nullptr;
    }
    SelectionList &GetSelection() override { return selection; }
    CTreeCtlData *GetCurrentFolderItem() override { return currentFolder; }
    std::vector<ItemIdList> GetSelectedItemIdLists() override { return selectedIds; }
    bool OpenFolderPath(const std::string &path) override {
        opened.push_back(path);
        return true;
    }
    void RefreshView(int flags, bool) override { refreshes.push_back(flags); }
    void StartReloadTimer() override { ++reloadTimers; }
    void StartRefreshTimer() override { ++refreshTimers; }
    // dragSource holds the latest state, while drags counts only the starts.
    void SetDragSource(bool on) override {
        dragSource = on;
        if (on) ++drags;
    }
    void SetDragItem(CVTImage *item) override { dragItem = item; }
    CVTImage *GetDragItem() override { return dragItem; }
    void SetStatusText(const std::string &text) override { status = text; }
    void SendFrameCommand(int command) override { commands.push_back(command); }
    TargetView *GetTargetView() override { return this; }
    QWidget *GetWindow() override { return &window; }

    // ThumbnailListDocument.
    CVTImage *GetItem(std::uint32_t key) const override {
        return key < items.size() ? items[key].get() : nullptr;
    }
    bool IsSystemImage(const CVTImage *) const override { return false; }
    const std::string &ItemFileName(const CVTImage *item) const override {
        return const_cast<CVTImage *>(item)->GetFileName();
    }
    // There is no range check here, unlike GetItem by key, so the key must be one that Add handed
    // out.
    std::uint32_t GetItemState(std::uint32_t key) const override { return states[key]; }
    void SetItemState(std::uint32_t key, std::uint32_t value) override { states[key] = value; }

    // TargetView.
    CTreeCtlData *GetCurrentFolder() override { return currentFolder; }
    std::string GetCurrentFolderPath() override { return folderPath; }
    bool IsDragSource() override { return dragSource; }

    // Owns the items; a raw pointer taken before Add stays good for as long as this fixture lives.
    std::vector<std::unique_ptr<CVTImage>> items;
    std::vector<std::uint32_t> states;
    // Declared after the vectors it reads through the document interface, so it is built after
    // them and destroyed before them.
    CThumbnailListController controller;
    SelectionList selection;
    // Not owned: a test may point it at a node on its own stack.
    CTreeCtlData *currentFolder = nullptr;
    std::string folderPath;
    std::vector<ItemIdList> selectedIds;
    std::vector<std::string> opened;
    std::vector<int> refreshes, commands;
    int reloadTimers = 0, refreshTimers = 0, drags = 0;
    bool dragSource = false;
    CVTImage *dragItem = nullptr;
    std::string status;
    QWidget window;
};
