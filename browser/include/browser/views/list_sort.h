// The sort of a report list's rows by one column: each row's text in that column becomes a
// typed key by the column's value kind, the keys are sorted, and the rows move to the new order.
// A text that cannot be read as its kind still gets a key (0, 0.0, or a date before every real
// one), so sorting never fails on content.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum ListSortKind {
    SORT_INTEGER = 0,     // the leading integer
    SORT_REAL = 1,        // the leading real number
    SORT_TEXT = 2,        // the text, byte-wise, case first
    SORT_TEXT_NOCASE = 3, // the text upper-cased
    SORT_DATE = 4,        // the date and time before the first "|", in the user's locale
    SORT_PERCENT = 5,     // the integer before the first "%" (or blank)
    SORT_BYTES = 6,       // a number, a blank and a unit ("1.5 MB")
};

// A locale's date format with its two-digit years written with four, so that dates past 2000
// keep their century when read back.
QString FourDigitYearFormat(const QString &format);

int SortKeyInteger(std::string_view text);
double SortKeyReal(std::string_view text);
std::string SortKeyNoCase(std::string_view text);
// Days since 30 December 1899, 1 January 100 for a text that is no date.
double SortKeyDate(std::string_view text);
int SortKeyPercent(std::string_view text);
std::int64_t SortKeyBytes(std::string_view text);

// The rows' new order by their cells in the sort column: order[k] is the former row that goes
// to position k. Rows with equal keys keep their former order. Any unknown kind sorts as text.
std::vector<int> SortRowOrder(const std::vector<std::string> &cells, int kind, bool ascending);
