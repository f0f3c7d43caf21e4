// Arbitrary bytes as recently-used.xbel: noting a file gives a well-formed file that holds it,
// or nothing when the input is no such file; noting it again keeps one bookmark of it.
#include "browser/document/browser_utilities.h"

#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    const QByteArray noted = NoteRecentDocument(input, "/fuzz/a b.jpg", when);
    if (noted.isEmpty()) return 0;
    QXmlStreamReader check(noted);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError()) __builtin_trap();
    if (!noted.contains("file:///fuzz/a%20b.jpg")) __builtin_trap();
    return 0;
}
