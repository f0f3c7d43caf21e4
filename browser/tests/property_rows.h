// The property markup the tests expect, written out.
#pragma once

#include <cstddef>
#include <string>

inline std::string Row(const std::string &label, const std::string &value) {
    return "#prn_sta#" + label + ":#prn_end##prv_sta#" + value + "#prv_end#";
}

inline std::string Heading(const std::string &title) {
    return "#sct_sta#" + title + "#sct_end#";
}

// The text between a row's label and the end of its value; "(no row)" without the row.
inline std::string ValueOf(const std::string &text, const std::string &label,
                           std::size_t from = 0) {
    const std::string start = "#prn_sta#" + label + ":#prn_end##prv_sta#";
    const std::size_t at = text.find(start, from);
    if (at == std::string::npos) return "(no row)";
    const std::size_t value = at + start.size();
    return text.substr(value, text.find("#prv_end#", value) - value);
}
