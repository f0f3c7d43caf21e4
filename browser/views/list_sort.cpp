/*
 * Sorts list rows by what their cell texts mean. SortRowOrder picks a key function by the kind of
 * column, order_by makes one key for each cell and sorts keys and row numbers together, and the
 * result gives the former row for each new position. The key functions accept free text and fall
 * back on a fixed value where nothing can be read, so bad cells gather in one place and do not
 * fail.
 */
#include "browser/views/list_sort.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <utility>

namespace {

std::string_view skip_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return text.substr(i);
}

// The leading real number as the C library reads it, whatever the program's locale; 0 when
// none, never NaN.
double leading_real(std::string_view text) {
    // Made once and kept for the life of the program. In a locale with a decimal comma, plain
    // strtod would read "1.5" as 1.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // A view need not end in a null character, which strtod_l relies on.
    const std::string copy(text);
    const double value = strtod_l(copy.c_str(), nullptr, c_locale);
    // A NaN compares false both ways and would break the strict order that std::sort requires.
    return std::isnan(value) ? 0.0 : value;
}

const QDate kOleEpoch(1899, 12, 30);

// Whole days since the epoch plus the part of the day gone by: noon on 1 January 1900 is 2.5.
// Before the epoch the days are negative and the time is still added, so a later moment has the
// larger key.
double days_of(const QDateTime &when) {
    return double(kOleEpoch.daysTo(when.date())) +
           double(when.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Reads dates in the user's locale: its short and long formats, each with four-digit years too
// so that years past 2000 keep their century, then ISO 8601.
class DateReader {
public:
    DateReader() {
        // The order matters, as Key takes the first format that fits.
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            for (const QString &format :
                 {m_locale.dateTimeFormat(type), m_locale.dateFormat(type)}) {
                if (!format.contains(QLatin1String("yyyy")))
                    m_formats << FourDigitYearFormat(format);
                m_formats << format;
            }
    }

    double Key(std::string_view text) const {
        // 1 January 100 for a text that is no date, before every real one.
        static const double not_a_date = days_of(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
        // Only the text before a bar is read as a date; without a bar that is all of it.
        const std::size_t bar = std::min(text.find('|'), text.size());
        const QString date = QString::fromUtf8(text.data(), qsizetype(bar)).trimmed();
        if (date.isEmpty()) return not_a_date;
        for (const QString &format : m_formats) {
            const QDateTime when = m_locale.toDateTime(date, format);
            if (when.isValid()) return days_of(when);
        }
        const QDateTime iso = QDateTime::fromString(date, Qt::ISODate);
        return iso.isValid() ? days_of(iso) : not_a_date;
    }

private:
    QLocale m_locale;
    QStringList m_formats;
};

// Descending order is not the ascending one reversed, since equal keys keep their former order
// both ways. The cells 5, 3, 5 give rows 1, 0, 2 ascending and 0, 2, 1 descending.
template <typename Key, typename Make>
std::vector<int> order_by(const std::vector<std::string> &cells, bool ascending, Make make) {
    // The keys sit beside their rows, so that the sort moves them together without looking
    // anything up.
    std::vector<std::pair<Key, int>> keys;
    keys.reserve(cells.size());
    for (const std::string &cell : cells)
        keys.emplace_back(make(cell), int(keys.size()));
    // Equal keys fall back on the former row, which keeps the comparison a strict order.
    using Entry = std::pair<Key, int>;
    if (ascending)
        std::sort(keys.begin(), keys.end(), [](const Entry &a, const Entry &b) {
            return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
        });
    else
        std::sort(keys.begin(), keys.end(), [](const Entry &a, const Entry &b) {
            return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
        });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const Entry &entry : keys)
        order.push_back(entry.second);
    return order;
}

} // namespace

// "M/d/yy" becomes "M/d/yyyy". The early return matters, as the replacement would double a year
// that already has four letters.
QString FourDigitYearFormat(const QString &format) {
    if (format.contains(QLatin1String("yyyy"))) return format;
    return QString(format).replace(QLatin1String("yy"), QLatin1String("yyyy"));
}

// Reads an optional sign and the digits up to the first other character: "12 files" gives 12, and
// a text without leading digits gives 0.
int SortKeyInteger(std::string_view text) {
    text = skip_blanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capping at each digit keeps long numbers from overflowing. The cap is one above the
        // largest int, so that a negative number can still reach the smallest; the clamp below
        // then trims the positive side.
        value = std::min<std::int64_t>(value * 10 + (c - '0'),
                                       std::int64_t(std::numeric_limits<int>::max()) + 1);
    }
    value = negative ? -value : value;
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

double SortKeyReal(std::string_view text) {
    return leading_real(text);
}

// Case is folded by Unicode rules, and the UTF-8 results are then compared byte by byte.
std::string SortKeyNoCase(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toStdString();
}

double SortKeyDate(std::string_view text) {
    return DateReader().Key(text);
}

// "45% done" gives 45. Without a percent sign the number ends at the first blank, or at the end of
// the text.
int SortKeyPercent(std::string_view text) {
    std::size_t end = text.find('%');
    if (end == std::string_view::npos) end = text.find(' ');
    return SortKeyInteger(text.substr(0, end));
}

// "1.5 MB" gives 1572864. The unit must match exactly; any other counts as plain bytes, and a text
// without a blank gives 0.
std::int64_t SortKeyBytes(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return 0;
    const std::string_view unit = text.substr(blank + 1);
    double factor = 1.0;
    if (unit == "KB" || unit == "KB/sec")
        factor = 1024.0;
    else if (unit == "MB" || unit == "MB/sec")
        factor = 1048576.0;
    else if (unit == "GB" || unit == "GB/sec")
        factor = 1073741824.0;
    else if (unit == "TB" || unit == "TB/sec")
        factor = 1099511627776.0;
    // The range is checked before the cast, because converting a double that does not fit is
    // undefined.
    const double bytes = std::trunc(leading_real(text.substr(0, blank)) * factor);
    // Out of the 64-bit range the key stays at its end.
    if (bytes >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (bytes <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(bytes);
}

std::vector<int> SortRowOrder(const std::vector<std::string> &cells, int kind, bool ascending) {
    switch (kind) {
    case SORT_INTEGER:
        return order_by<int>(cells, ascending, SortKeyInteger);
    case SORT_REAL:
        return order_by<double>(cells, ascending, SortKeyReal);
    case SORT_TEXT_NOCASE:
        return order_by<std::string>(cells, ascending, SortKeyNoCase);
    case SORT_DATE: {
        // One reader serves all the cells, so the locale's formats are gathered only once per
        // sort.
        const DateReader reader;
        return order_by<double>(cells, ascending,
                                [&](const std::string &cell) { return reader.Key(cell); });
    }
    case SORT_PERCENT:
        return order_by<int>(cells, ascending, SortKeyPercent);
    case SORT_BYTES:
        return order_by<std::int64_t>(cells, ascending, SortKeyBytes);
    // An unknown kind sorts by the raw bytes, so capitals come before small letters.
    default:
        return order_by<std::string>(cells, ascending,
                                     [](const std::string &cell) { return cell; });
    }
}
