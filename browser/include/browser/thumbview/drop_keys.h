// The drop keys a folder description gives its folder ("<PHOTO>", "<FRAME>", ...) and the
// texts the view shows for them.
#pragma once

#include <cstdint>
#include <string>

// The string id of a drop key's text, compared exactly, case included; 0 for any other text.
std::uint32_t DropKeyStringId(const std::string &key);
// The text of a drop key from the browser's strings, empty when there is none.
std::string DropKeyText(const std::string &key);
