// What a browser drag offers, built from its items: the file list (text/uri-list, and the
// dropped-files block of platform/gui for our own readers), the file descriptors with their
// contents, and for the views the drag storage that the page canvas reads and writes.
#pragma once

#include "browser/transfer/drag_items.h"
#include "browser/transfer/file_contents.h"
#include "browser/transfer/file_descriptor.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/drag_storage.h"

#include <QMimeData>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using DragItems = std::vector<EnhancedWindowItem *>;

// The dropped-files block of the items' paths; throws "no items selected" for no items.
class DataContainerHG {
public:
    explicit DataContainerHG(const DragItems &items);
    ~DataContainerHG();
    DataContainerHG(const DataContainerHG &) = delete;
    DataContainerHG &operator=(const DataContainerHG &) = delete;

    MemHandle Block() const { return block_; }
    int Count() const { return count_; }
    std::vector<std::string> Paths() const;

private:
    MemHandle block_ = 0;
    int count_ = 0;
};

// Renders one entry's contents: a file name, a stream read in pieces, or the bytes.
class FileContentsBuilder {
public:
    bool Render(const FILEDESCRIPTOR &descriptor, const std::string &sourcePath,
                std::uint32_t tymed, ContentsMedium &medium) const;
};

struct DescriptorObject {
    FileContentsBuilder builder;
    FILEDESCRIPTOR descriptor;
    std::uint32_t media = 0;
    std::string sourcePath;
};

class DescriptorBuilder {
public:
    explicit DescriptorBuilder(const DragItems &items);
    const std::vector<DescriptorObject> &Entries() const { return entries_; }

private:
    std::vector<DescriptorObject> entries_;
};

class DragContainerFD {
public:
    explicit DragContainerFD(const DragItems &items) : descriptors(items) {}
    DescriptorBuilder descriptors;
};

// The data object of a browser drag. Outside programs get the uri-list; our own windows also
// read the descriptors, ask for contents and write the performed effects back into it.
class BrowserDataSource : public QMimeData, public FileContentsSource {
public:
    BrowserDataSource();

    // Keeps a copy of the entries: outside targets may read them after the drag's objects went.
    void SetDescriptors(const DescriptorBuilder &builder);
    bool IsContentsAvailable(int index, std::uint32_t tymed) const override;
    bool GetContents(int index, std::uint32_t tymed, ContentsMedium &medium) override;

    // What a target wrote under "Performed DropEffect" and "Logical Performed DropEffect".
    std::uint32_t PerformedEffect() const;
    std::uint32_t LogicalPerformedEffect() const;

protected:
    QStringList formats() const override;
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    std::vector<DescriptorObject> entries_;
    bool hasDescriptors = false;
};

class DragContainerOLE {
public:
    explicit DragContainerOLE(const DragItems &items) : hdrop(items), descriptors(items) {}
    virtual ~DragContainerOLE() = default;

    // Puts what the drag offers into the data source.
    virtual void Fill(BrowserDataSource &source);
    // After a move that the target left to the source: deletes the listed files (folders stay).
    void DeleteSources();

    DataContainerHG hdrop;
    DragContainerFD descriptors;
};

// The drag storage of one view drag with its "Catalog" stream; registered as the running drag
// storage while it lives.
class DragFeedbackWE {
public:
    DragFeedbackWE();
    ~DragFeedbackWE();
    DragFeedbackWE(const DragFeedbackWE &) = delete;
    DragFeedbackWE &operator=(const DragFeedbackWE &) = delete;

    DragStorage *Storage() { return &storage_; }

private:
    DragStorage storage_;
};

// The views' container: adds the drag storage, offered under the browser's private format.
class DragContainerWE : public DragContainerOLE {
public:
    explicit DragContainerWE(const DragItems &items) : DragContainerOLE(items) {}
    void Fill(BrowserDataSource &source) override;
    DragStorage *Storage() { return feedback.Storage(); }

private:
    DragFeedbackWE feedback;
};
