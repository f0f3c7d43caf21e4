// Arbitrary MIME payloads as drag data: the first byte says which formats the drag offers,
// the rest is cut at zero bytes into the URI list, the HTML and the text.
#include "text/html_host/drop_data.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_drop_data";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0) return 0;
    const unsigned offered = data[0];
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\0');
    QMimeData mime;
    if ((offered & 1) && parts.size() > 0) mime.setData("text/uri-list", parts[0]);
    if ((offered & 2) && parts.size() > 1) mime.setData("text/html", parts[1]);
    if ((offered & 4) && parts.size() > 2) mime.setData("text/plain", parts[2]);
    std::string text;
    const int kind = ReadDropData(&mime, &text);
    if (kind < DROP_NOTHING || kind > DROP_SEVERAL_FILES) std::abort();
    if (kind == DROP_NOTHING && !text.empty()) std::abort();
    return 0;
}
