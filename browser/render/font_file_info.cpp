#include "browser/render/font_file_info.h"

#include "platform/base/system_colours.h"

#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <cstdint>
#include <vector>

namespace {

// Larger files are not fonts worth a thumbnail.
constexpr qint64 kMostFontBytes = 64 * 1024 * 1024;
constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr int kOffsetTableSize = 12, kDirectoryRecordSize = 16;
constexpr int kNameHeaderSize = 6, kNameRecordSize = 12;
constexpr int kPlatformUnicode = 0, kPlatformWindows = 3;

struct Bytes {
    const QByteArray &data;

    bool Has(std::int64_t at, std::int64_t count) const {
        return at >= 0 && count >= 0 && at + count <= data.size();
    }
    std::uint32_t U16(std::int64_t at) const {
        const char *p = data.constData() + at;
        return (std::uint32_t(std::uint8_t(p[0])) << 8) | std::uint8_t(p[1]);
    }
    std::uint32_t U32(std::int64_t at) const { return (U16(at) << 16) | U16(at + 2); }
};

QString *FieldOf(FontNames &names, std::uint32_t id) {
    QString *fields[] = {&names.copyright, &names.family,  &names.subFamily,      &names.identifier,
                         &names.fullName,  &names.version, &names.postScriptName, &names.trademark};
    return id < std::size(fields) ? fields[id] : nullptr;
}

// Unicode and Windows records are UTF-16 big-endian; the others one byte a character.
QString DecodeName(const QByteArray &raw, std::uint32_t platform) {
    if (platform != kPlatformUnicode && platform != kPlatformWindows)
        return QString::fromLatin1(raw);
    std::vector<char16_t> units;
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        units.push_back(char16_t((std::uint8_t(raw[i]) << 8) | std::uint8_t(raw[i + 1])));
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// The "name" table's offset, or -1.
std::int64_t FindNameTable(const Bytes &file) {
    if (!file.Has(0, kOffsetTableSize) || file.U32(0) != kTrueTypeVersion) return -1;
    const std::uint32_t tables = file.U16(4);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::int64_t record = kOffsetTableSize + std::int64_t(i) * kDirectoryRecordSize;
        if (!file.Has(record, kDirectoryRecordSize)) return -1;
        if (file.data.mid(record, 4).toLower() == "name") return file.U32(record + 8);
    }
    return -1;
}

} // namespace

FontNames ReadFontNames(const QByteArray &bytes) {
    FontNames names;
    const Bytes file{bytes};
    const std::int64_t table = FindNameTable(file);
    if (table < 0 || !file.Has(table, kNameHeaderSize)) return names;
    const std::uint32_t count = file.U16(table + 2);
    const std::int64_t storage = table + file.U16(table + 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int64_t record = table + kNameHeaderSize + std::int64_t(i) * kNameRecordSize;
        if (!file.Has(record, kNameRecordSize)) break;
        QString *field = FieldOf(names, file.U16(record + 6));
        const std::int64_t at = storage + file.U16(record + 10);
        const std::int64_t length = file.U16(record + 8);
        if (!field || !file.Has(at, length)) continue;
        const QString text = DecodeName(bytes.mid(at, length), file.U16(record));
        if (!text.isEmpty() && text.front() != QChar(0)) *field = text.trimmed();
    }
    return names;
}

FontFileInfo::FontFileInfo(const std::string &path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostFontBytes) return;
    m_bytes = file.readAll();
    m_names = ReadFontNames(m_bytes);
}

std::unique_ptr<KitBitmap> FontFileInfo::RenderSample(int width, int height) const {
    if (m_names.fullName.isEmpty() || width < 1 || height < 1) return nullptr;
    QRawFont font(m_bytes, kSampleHeight);
    if (!font.isValid()) return nullptr;
    // The cell (ascent and descent) is what takes the sample height.
    const qreal cell = font.ascent() + font.descent();
    if (cell <= 0) return nullptr;
    font.setPixelSize(kSampleHeight * kSampleHeight / cell);

    const QList<quint32> glyphs = font.glyphIndexesForString(m_names.fullName);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF pen;
    for (const QPointF &advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    const ColorRef window = GetSysColor(COLOR_WINDOW);
    bitmap->image.fill(qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
    bitmap->source_bits = 24;
    QPainter painter(&bitmap->image);
    painter.setPen(Qt::black);
    const qreal baseline = (height - (font.ascent() + font.descent())) / 2 + font.ascent();
    painter.drawGlyphRun(QPointF(0, baseline), run);
    return bitmap;
}
