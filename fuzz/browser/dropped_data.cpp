// Arbitrary bytes as dropped data: the first two bytes (little-endian) give the length of the
// file list part, the rest is the descriptor block. Every file the list gives is a local path
// of the list, every descriptor entry lies inside its block, and no entry's target leaves the
// target folder.
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/file_descriptor.h"
#include "browser/transfer/target_info.h"
#include "util/mero_exception.h"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Paths below this folder are only built and compared as text, so it need not exist.
const std::string TARGET = "/nonexistent/target";

class FixedTarget : public TargetInfo {
public:
    std::uint32_t GetDropEffect(std::uint32_t) override { return 1; }
    const std::string &GetTargetPath() override { return TARGET; }
};

// A list may be refused with an exception. A container that does get built must hold at least one
// file, and no file may be empty.
void check_files(const QMimeData &data) {
    try {
        DataContainerHD files(&data);
        const int count = files.GetFileCount();
        if (count <= 0) __builtin_trap();
        for (int i = 0; i < count; ++i)
            if (files.GetFile(i).empty()) __builtin_trap();
        if (!files.GetFileList()) __builtin_trap();
    } catch (const mero::MeroException &) {
    }
}

// The plain decoder and the container read the same block and must agree: both accept it with the
// same count, or both refuse it.
void check_descriptors(const QMimeData &data, const QByteArray &block) {
    const std::optional<std::vector<FILEDESCRIPTOR>> entries = DecodeFileGroupDescriptor(block);
    if (entries) {
        // Four bytes come before the entries, so n entries need a block of at least 4 + n *
        // FILE_DESCRIPTOR_SIZE bytes.
        if (4 + entries->size() * FILE_DESCRIPTOR_SIZE > std::size_t(block.size()))
            __builtin_trap();
        for (const FILEDESCRIPTOR &entry : *entries)
            if (entry.cFileName.size() > DESCRIPTOR_NAME_SIZE) __builtin_trap();
        if (DecodeFileGroupDescriptor(EncodeFileGroupDescriptor(*entries))->size() !=
            entries->size())
            __builtin_trap();
    }
    try {
        DataContainerFDFC container(&data);
        if (!entries || container.Descriptor().Count() != int(entries->size())) __builtin_trap();
        FixedTarget target;
        for (int i = 0; i < container.Descriptor().Count(); ++i) {
            const std::string path = container.BuildTargetPath(&target, container.GetFileName(i));
            // The path must be the target folder, a slash and one name: "/nonexistent/target/a"
            // passes, while "/nonexistent/target/a/b" traps.
            if (path.compare(0, TARGET.size() + 1, TARGET + "/") != 0 ||
                path.find('/', TARGET.size() + 1) != std::string::npos)
                __builtin_trap();
        }
    } catch (const mero::MeroException &) {
        // An exception is a valid answer only for a block the decoder refused as well.
        if (entries) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    if (size < 2) return 0;
    // Bytes 5 and 1 give 5 + 256 = 261. If only 8 bytes follow, the list takes all 8 and the
    // descriptor block is empty.
    const std::size_t listSize = std::min<std::size_t>(size - 2, bytes[0] | bytes[1] << 8);
    const auto *text = reinterpret_cast<const char *>(bytes + 2);
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), QByteArray(text, qsizetype(listSize)));
    const QByteArray block(text + listSize, qsizetype(size - 2 - listSize));
    data.setData(TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR), block);
    check_files(data);
    check_descriptors(data, block);
    return 0;
}
