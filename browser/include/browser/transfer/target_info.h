// What a drop place is: the folder that receives the drop and the effect the place allows for
// the keys held. The thumbnail view and the details view describe the folder the thumbnail view
// shows; each folder-tree kind describes itself. The browser frame holds the one target info of
// the drop that runs (HoldTargetInfo).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CTreeCtlData;
class CParentTreeCtlItem;

// What the thumbnail view lends its target info.
class TargetView {
public:
    virtual ~TargetView() = default;
    // The folder-tree item of the folder shown; may be null.
    virtual CTreeCtlData *GetCurrentFolder() = 0;
    // The path of the folder shown.
    virtual std::string GetCurrentFolderPath() = 0;
    // Set while a drag that started from this view runs.
    virtual bool IsDragSource() = 0;
};

class TargetInfo {
public:
    virtual ~TargetInfo() = default;
    virtual std::uint32_t GetDropEffect(std::uint32_t keyState) = 0;
    virtual const std::string &GetTargetPath() = 0;
};

class BrowserAppViewTargetInfo : public TargetInfo {
public:
    explicit BrowserAppViewTargetInfo(TargetView *view) : view_(view) {}

protected:
    TargetView *view_;
};

// The thumbnail view's folder; throws "wrong target info Created" for a special folder or a
// folder directly under the Desktop node.
class ThumbnailViewTargetInfo : public BrowserAppViewTargetInfo {
public:
    explicit ThumbnailViewTargetInfo(TargetView *view);
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
    const std::string &GetTargetPath() override { return targetPath; }

private:
    std::string targetPath;
};

class ParentTreeItemTargetInfo : public TargetInfo {
public:
    explicit ParentTreeItemTargetInfo(CParentTreeCtlItem *item) : item_(item) {}
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
    CParentTreeCtlItem *GetItem() const { return item_; }

protected:
    CParentTreeCtlItem *item_;
};

// A shell item: accepts nothing; its path is the item's parsing name.
class PhysicalTreeItemTargetInfo : public ParentTreeItemTargetInfo {
public:
    explicit PhysicalTreeItemTargetInfo(CParentTreeCtlItem *item);
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
    const std::string &GetTargetPath() override { return targetPath; }
    const std::string &SetTargetPath(const std::string &path) { return targetPath = path; }

protected:
    std::string targetPath;
};

// Local folders and drives, the Desktop, its folders and remote folders take copies.
class LocalTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    using PhysicalTreeItemTargetInfo::PhysicalTreeItemTargetInfo;
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

class DesktopTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    explicit DesktopTreeItemTargetInfo(CParentTreeCtlItem *item);
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

class DesktopItemTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    explicit DesktopItemTreeItemTargetInfo(CParentTreeCtlItem *item);
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

// A special folder: refuses without the can-delete attribute unless it is Documents.
class SpecialTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    explicit SpecialTreeItemTargetInfo(CParentTreeCtlItem *item);
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

// The trash: every drop moves.
class RecycleTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    using PhysicalTreeItemTargetInfo::PhysicalTreeItemTargetInfo;
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

class RemoteTreeItemTargetInfo : public PhysicalTreeItemTargetInfo {
public:
    using PhysicalTreeItemTargetInfo::PhysicalTreeItemTargetInfo;
    std::uint32_t GetDropEffect(std::uint32_t keyState) override;
};

// The target info of the drop that runs, held for the browser frame; holding another (or
// null) deletes the one held.
TargetInfo *HeldTargetInfo();
void HoldTargetInfo(std::unique_ptr<TargetInfo> info);
