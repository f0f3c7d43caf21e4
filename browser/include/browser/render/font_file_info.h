// A font file's names from its "name" table and a sample of its full name drawn in the font
// itself, both from the file's bytes: nothing is registered with the system's fonts.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

struct FontNames {
    QString copyright;      // name id 0
    QString family;         // 1
    QString subFamily;      // 2
    QString identifier;     // 3
    QString fullName;       // 4
    QString version;        // 5
    QString postScriptName; // 6
    QString trademark;      // 7
};

// The names of the TrueType 1.0 font in `bytes`, every record checked against the end of the
// bytes; of several records of one name the last readable wins. Other files give no names.
FontNames ReadFontNames(const QByteArray &bytes);

class FontFileInfo {
public:
    // The cell height of the sample in pixels, whatever the picture's size.
    static constexpr int kSampleHeight = 36;

    explicit FontFileInfo(const std::string &path);

    const FontNames &Names() const { return m_names; }
    // The full name drawn in the font on the window colour, one line, vertically centred from
    // the left edge, as a 24-bit picture of width x height; null without a name or usable font.
    std::unique_ptr<KitBitmap> RenderSample(int width, int height) const;

private:
    QByteArray m_bytes;
    FontNames m_names;
};
