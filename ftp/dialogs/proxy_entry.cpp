#include "proxy_entry.h"

#include "platform/base/ascii_case.h"

#include <cctype>

namespace {

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool ParseProxyEntry(const std::string &protocol, const std::string &list, std::string &host,
                     std::string &port) {
    host.clear();
    port.clear();
    if (list.empty()) return false;
    std::size_t at = protocol.empty() ? std::string::npos : list.find(protocol);
    if (at == std::string::npos) {
        at = 0;
    } else {
        std::size_t equals = list.find('=', at + protocol.size());
        if (equals != std::string::npos) at = equals + 1;
    }
    std::size_t scheme = list.find("://", at);
    if (scheme != std::string::npos) at = scheme + 3;
    std::size_t end = at;
    while (end < list.size() && (is_digit(list[end]) || list[end] == '.'))
        ++end;
    host = list.substr(at, end - at);
    if (host.empty()) return false;
    if (end < list.size() && list[end] == ':') {
        std::size_t digits = end + 1;
        while (digits < list.size() && is_digit(list[digits]))
            ++digits;
        port = list.substr(end + 1, digits - end - 1);
    }
    return true;
}

std::string ExpandUserPlaceholder(const std::string &text, const std::string &user) {
    static const std::string placeholder = "{User}";
    if (same_name_ignoring_case(text, user)) return user;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += user;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}
