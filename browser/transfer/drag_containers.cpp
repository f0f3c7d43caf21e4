// What a browser drag offers. File paths are file-system bytes; they travel as file URLs.
// Contents are rendered only on request and streamed from the source file, so a drag of large
// files holds none of their bytes.
#include "browser/transfer/drag_containers.h"

#include "browser/document/browser_settings.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/file_transfer.h"
#include "platform/gui/dropped_files.h"
#include "util/mero_exception.h"

#include <QFile>
#include <QList>
#include <QUrl>

#include <unistd.h>

#include <sys/stat.h>

namespace {

constexpr std::uint32_t FOLDER_MEDIA = TYMED_FILE | TYMED_ISTORAGE;
constexpr std::uint32_t FILE_MEDIA = TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE;

// The size the contents have: the descriptor's, else the file's; false when neither is known
// or it does not fit in 32 bits.
bool contents_size(const FILEDESCRIPTOR &d, const std::string &path, std::uint64_t &size) {
    // The two halves are joined to 64 bits. High 1 and low 0 give 4294967296, whose upper half is
    // 1, so it is refused; 4294967295 is the largest size that passes.
    if (d.dwFlags & FD_FILESIZE) {
        size = std::uint64_t(d.nFileSizeHigh) << 32 | d.nFileSizeLow;
    } else {
        struct stat facts {};
        if (::stat(path.c_str(), &facts) != 0) return false; // "Unable to determine file size"
        size = std::uint64_t(facts.st_size);
    }
    return (size >> 32) == 0; // "Unable to allocate > 4 GB storage"
}

} // namespace

// Owns the block from here on and frees it in the destructor. It throws for an empty selection or
// failed memory, so a built container has a block to read.
DataContainerHG::DataContainerHG(const DragItems &items) {
    if (items.empty()) throw mero::MeroException("no items selected");
    std::vector<std::string> paths;
    for (EnhancedWindowItem *item : items)
        paths.push_back(item->GetPath());
    block_ = MakeDroppedFilesBlock(paths, QPoint());
    // One zero more than the list needs, as the block has always been laid out.
    if (block_) block_ = mem_realloc(block_, mem_size(block_) + 1, kMemZeroInit);
    if (!block_) throw mero::MeroException("No memory");
    count_ = int(paths.size());
}

DataContainerHG::~DataContainerHG() {
    DragFinish(block_);
}

std::vector<std::string> DataContainerHG::Paths() const {
    std::vector<std::string> paths;
    for (int i = 0, n = DragQueryFileCount(block_); i < n; ++i)
        paths.push_back(DragQueryFile(block_, i));
    return paths;
}

// Makes one entry for each item in the order of the selection. Receivers ask for contents by that
// position, so the order must match between the descriptor list and the entries.
DescriptorBuilder::DescriptorBuilder(const DragItems &items) {
    for (EnhancedWindowItem *item : items) {
        DescriptorObject entry;
        FILEDESCRIPTOR &d = entry.descriptor;
        d.dwFlags = FD_ATTRIBUTES;
        item->GetAttributes(d.dwFileAttributes);
        item->GetCreationTime(d.ftCreationTime);
        item->GetLastAccessTime(d.ftLastAccessTime);
        item->GetLastWriteTime(d.ftLastWriteTime);
        // A time of zero means unknown here, and its flag stays off so that a receiver does not
        // take the zero for a real date.
        if (d.ftCreationTime) d.dwFlags |= FD_CREATETIME;
        if (d.ftLastAccessTime) d.dwFlags |= FD_ACCESSTIME;
        if (d.ftLastWriteTime) d.dwFlags |= FD_WRITESTIME;
        item->GetFileSize(d.nFileSizeHigh, d.nFileSizeLow);
        // With a low half of 0, as for an empty file, the flag stays off and contents_size asks
        // the file system when the contents are wanted.
        if (d.nFileSizeLow != 0) d.dwFlags |= FD_FILESIZE;
        entry.sourcePath = item->GetPath();
        d.cFileName = PathNamePart(entry.sourcePath);
        entry.media = d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FOLDER_MEDIA : FILE_MEDIA;
        entries_.push_back(std::move(entry));
    }
}

// Gives the contents in the form asked for. TYMED_FILE hands over the source path alone, without
// opening or copying the file. The stream and block forms both need a known size below 4 GiB and a
// file that opens. A stream passes the open file to the medium, which then owns it.
bool FileContentsBuilder::Render(const FILEDESCRIPTOR &descriptor, const std::string &sourcePath,
                                 std::uint32_t tymed, ContentsMedium &medium) const {
    if (tymed == TYMED_FILE) {
        medium.tymed = TYMED_FILE;
        medium.fileName = sourcePath;
        return true;
    }
    if (tymed != TYMED_HGLOBAL && tymed != TYMED_ISTREAM) return false;
    std::uint64_t size = 0;
    if (!contents_size(descriptor, sourcePath, size)) return false;
    auto file = std::make_unique<QFile>(QFile::decodeName(sourcePath.c_str()));
    if (!file->open(QIODevice::ReadOnly)) return false;
    if (tymed == TYMED_ISTREAM) {
        medium.tymed = TYMED_ISTREAM;
        medium.stream = std::move(file);
        return true;
    }
    // A block must hold exactly the announced size. If 1000 bytes were announced and the file has
    // shrunk to 900, the read gives 900 and the request fails; if it has grown, only the first
    // 1000 are taken.
    medium.global = file->read(qint64(size));
    if (std::uint64_t(medium.global.size()) != size) {
        medium.global.clear();
        return false;
    }
    medium.tymed = TYMED_HGLOBAL;
    return true;
}

BrowserDataSource::BrowserDataSource() = default;

void BrowserDataSource::SetDescriptors(const DescriptorBuilder &builder) {
    entries_ = builder.Entries();
    hasDescriptors = true;
}

// The negative test comes before the cast, which would turn -1 into a huge index. The mask test is
// true when the entry offers at least one of the media asked for.
bool BrowserDataSource::IsContentsAvailable(int index, std::uint32_t tymed) const {
    if (index < 0 || std::size_t(index) >= entries_.size()) return false;
    return entries_[std::size_t(index)].media & tymed;
}

bool BrowserDataSource::GetContents(int index, std::uint32_t tymed, ContentsMedium &medium) {
    if (!IsContentsAvailable(index, tymed)) return false;
    const DescriptorObject &entry = entries_[std::size_t(index)];
    return entry.builder.Render(entry.descriptor, entry.sourcePath, tymed, medium);
}

// The drop side writes this value into the data; 0 stands for no report, so DoDragDrop can read it
// whether or not a target answered.
std::uint32_t BrowserDataSource::PerformedEffect() const {
    std::uint32_t effect = 0;
    return ReadEffectData(*this, FORMAT_PERFORMED_EFFECT, effect) ? effect : 0;
}

std::uint32_t BrowserDataSource::LogicalPerformedEffect() const {
    std::uint32_t effect = 0;
    return ReadEffectData(*this, FORMAT_LOGICAL_EFFECT, effect) ? effect : 0;
}

// The descriptor format is announced here but its bytes are made only in retrieveData. Both test
// the same flag, so the format is not listed without data behind it.
QStringList BrowserDataSource::formats() const {
    QStringList list = QMimeData::formats();
    if (hasDescriptors) list << TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR);
    return list;
}

QVariant BrowserDataSource::retrieveData(const QString &mimeType, QMetaType type) const {
    if (hasDescriptors && mimeType == TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR)) {
        std::vector<FILEDESCRIPTOR> entries;
        for (const DescriptorObject &entry : entries_)
            entries.push_back(entry.descriptor);
        return EncodeFileGroupDescriptor(entries);
    }
    return QMimeData::retrieveData(mimeType, type);
}

// A cast across to a second base: it finds the interface only if the object behind the pointer
// implements it, as our own source does, and gives null for other data or a null pointer. The
// const is taken off because GetContents is not a const method.
FileContentsSource *FileContentsSourceOf(const QMimeData *data) {
    return const_cast<FileContentsSource *>(dynamic_cast<const FileContentsSource *>(data));
}

// Offers the same items in two ways, as descriptors with contents on request and as file URLs. An
// empty list is left out, so its format is not announced.
void DragContainerOLE::Fill(BrowserDataSource &source) {
    if (!descriptors.descriptors.Entries().empty()) source.SetDescriptors(descriptors.descriptors);
    QList<QUrl> urls;
    for (const std::string &path : hdrop.Paths())
        urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    if (!urls.isEmpty()) source.setUrls(urls);
}

// The paths of the block come first, and each is tried even if one before it failed. The
// descriptor entries serve only when the block names no paths, and there the first failure ends
// the loop.
void DragContainerOLE::DeleteSources() {
    const std::vector<std::string> paths = hdrop.Paths();
    if (!paths.empty()) {
        for (const std::string &path : paths)
            ::unlink(path.c_str()); // folders stay; a failure leaves the file
        return;
    }
    for (const DescriptorObject &entry : descriptors.descriptors.Entries())
        if (::unlink(entry.sourcePath.c_str()) != 0) break;
}

// Makes this object's storage the one drag storage of the application, with an empty catalog
// stream already in place. The application holds only its address, so the destructor must take it
// back.
DragFeedbackWE::DragFeedbackWE() {
    storage_.streams[DRAG_CATALOG_STREAM] = std::string();
    CBrowserApp::SetDragStorage(&storage_);
}

DragFeedbackWE::~DragFeedbackWE() {
    // Cleared only while it is still ours: another feedback object may have set its own storage
    // since, and that one must stay.
    if (CBrowserApp::GetDragStorage() == &storage_) CBrowserApp::SetDragStorage(nullptr);
}

// Adds the catalog stream under the application's own clipboard format, then the files as the base
// does. The size is passed along with the pointer, so zero bytes inside the catalog survive.
void DragContainerWE::Fill(BrowserDataSource &source) {
    const std::string &catalog = Storage()->streams[DRAG_CATALOG_STREAM];
    source.setData(CBrowserApp::GetClipboardFormat(),
                   QByteArray(catalog.data(), qsizetype(catalog.size())));
    DragContainerOLE::Fill(source);
}
