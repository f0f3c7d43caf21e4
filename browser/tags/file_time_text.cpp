/*
 * Writes a file time, counted in 100-nanosecond ticks from 1601, as the local date in the locale's
 * long form and the time of day, or "-" for zero.
 */
#include "browser/tags/file_time_text.h"

#include "browser/tags/property_text.h"

#include <QDateTime>
#include <QLocale>

namespace {

constexpr FileTime kTicksPerMillisecond = 10000;
// Milliseconds from 1601-01-01 to 1970-01-01.
constexpr qint64 kEpochGapMilliseconds = 11644473600000;

} // namespace

std::string FileTimeText(FileTime time) {
    if (time == 0) return "-";
    // 116444736000000000 ticks are 11644473600000 ms, which less the gap is 0, the start of 1970;
    // earlier times come out negative.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
        qint64(time / kTicksPerMillisecond) - kEpochGapMilliseconds, Qt::LocalTime);
    const QLocale locale;
    const QString text = locale.toString(local.date(), QLocale::LongFormat) + ' ' +
                         local.time().toString(QStringLiteral("HH:mm:ss"));
    return StripMidnightTime(text.toStdString());
}
