// Arbitrary bytes as a document: the first byte chooses the reader (PDF, PostScript comments,
// PostScript up to its bounding box, a font's name table, an info tip and its key split at the
// first zero byte), the rest is what it reads. No property goes without a name, a page size is
// a number, and an info-tip value lies inside its text.
#include "browser/render/font_file_info.h"
#include "browser/render/gs_wrapper.h"
#include "browser/render/shell_documents.h"

#include <QByteArray>

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ScratchFile(const char *extension) {
    static const std::string stem = [] {
        const char *folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/fuzz-browser-render-" +
               std::to_string(::getpid());
    }();
    return stem + extension;
}

void CheckDocument(const std::uint8_t *data, std::size_t size, const char *extension,
                   bool boxOnly) {
    const std::string path = ScratchFile(extension);
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
    GSWrapper reader;
    if (!reader.Open(path, boxOnly)) __builtin_trap();
    for (const CPostscriptProperty &property : reader.Properties())
        if (property.name.empty()) __builtin_trap();
    double width = 0, height = 0;
    if (reader.GetPageSize(width, height, false) && (std::isnan(width) || std::isnan(height)))
        __builtin_trap();
    GSWrapper::GetPageCount(path);
    std::remove(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t *rest = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 5) {
    case 0:
        CheckDocument(rest, length, ".pdf", false);
        break;
    case 1:
        CheckDocument(rest, length, ".ps", false);
        break;
    case 2:
        CheckDocument(rest, length, ".eps", true);
        break;
    case 3:
        ReadFontNames(QByteArray(reinterpret_cast<const char *>(rest), qsizetype(length)));
        break;
    default: {
        const std::string all(reinterpret_cast<const char *>(rest), length);
        const std::size_t zero = all.find('\0');
        const std::string text = all.substr(0, zero);
        const std::string key = zero == std::string::npos ? "Title:" : all.substr(zero + 1);
        const std::optional<std::string> value = GetInfoTipValue(text, key);
        if (value && value->size() > text.size()) __builtin_trap();
        break;
    }
    }
    return 0;
}
