// The properties text of a browser item: elements between pairs of markers, nothing between
// them; a row is a name element followed by its value element, and a value may start with a
// colour swatch. The writers of item properties share the three text operations below.
#pragma once

#include <string>

constexpr const char *PROPERTY_SECTION_START = "#sct_sta#";
constexpr const char *PROPERTY_SECTION_END = "#sct_end#";
constexpr const char *PROPERTY_NAME_START = "#prn_sta#";
constexpr const char *PROPERTY_NAME_END = "#prn_end#";
constexpr const char *PROPERTY_VALUE_START = "#prv_sta#";
constexpr const char *PROPERTY_VALUE_END = "#prv_end#";
constexpr const char *PROPERTY_COLOUR_START = "#clr_sta#";
constexpr const char *PROPERTY_COLOUR_END = "#clr_end#";

// The digits grouped in threes from the right with ",": "1234567" becomes "1,234,567".
void FormatWithThousandsSeparators(std::string &number);
// A date and time without a time of exactly "00:00:00" at its end.
std::string StripMidnightTime(const std::string &date_time);
// Text read from a file made fit for a value: a double-byte character's lead byte keeps its
// trail byte, CR becomes LF, and any other byte outside the printable ASCII range but LF ".".
void CleanPropertyText(std::string &text);
