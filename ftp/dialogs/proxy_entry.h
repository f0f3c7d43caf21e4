// Reading the proxy list of the environment and expanding "{User}" in profile templates.
#pragma once

#include <string>

// The host (digits and dots only) and port of the list's entry for the protocol word, or of
// the list's start when it has none; false when there is no host.
bool ParseProxyEntry(const std::string &protocol, const std::string &list, std::string &host,
                     std::string &port);
// The template with every "{User}" replaced by the user, or the user itself when the template
// is the user ignoring case.
std::string ExpandUserPlaceholder(const std::string &text, const std::string &user);
