// The kit's calls into the modules of its outside coders; a module that cannot be loaded
// reads nothing.
#include "browser/render/postscript_render.h"
#include "outside_coders.h"

#include "platform/base/program_module.h"

#include <QFile>
#include <QIODevice>
#include <QString>

// Reads the file whole, up to kLargestKitFile, because the module's reader takes bytes and not a
// path.
bool ReadWithMagick(const char *coder, const std::string &path, int page, KitRead &read) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestKitFile) return false;
    return ReadMagickBytes(coder, file.readAll(), page, read);
}

bool ReadMagickBytes(const char *coder, const QByteArray &bytes, int page, KitRead &read) {
    // The facility arrives as an untyped pointer, so the entry named here must return a
    // MagickCoder table; the cast checks nothing.
    auto magick = static_cast<const MagickCoder *>(
        ProgramModuleFacility(MAGICK_CODER_MODULE, MAGICK_CODER_ENTRY));
    return magick && magick->read_bytes(coder, bytes, page, read);
}

QImage RenderPostscriptPage(const std::string &path, int page, int dpi) {
    auto postscript = static_cast<const PostScriptCoder *>(
        ProgramModuleFacility(POSTSCRIPT_CODER_MODULE, POSTSCRIPT_CODER_ENTRY));
    // Without the module the result is a null image, which a caller can tell with isNull.
    return postscript ? postscript->render_page(path, page, dpi) : QImage();
}
