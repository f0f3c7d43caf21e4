// The property markup the tests expect, written out.
#pragma once

#include <string>

inline std::string Row(const std::string &label, const std::string &value) {
    return "#prn_sta#" + label + ":#prn_end##prv_sta#" + value + "#prv_end#";
}

inline std::string Heading(const std::string &title) {
    return "#sct_sta#" + title + "#sct_end#";
}
