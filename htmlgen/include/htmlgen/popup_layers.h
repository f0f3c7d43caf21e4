// Things that pop up or play: the hidden layer of a popup link with the handlers of the
// element that opens it, the invisible player of a page's background sound, and the default
// player attributes of an embedded file by its kind.
#pragma once

#include <string>
#include <string_view>

class PageContext;

// False, with both outputs empty, when the list has no item list (block 14).
bool WritePopupLayer(PageContext &context, std::string_view popup_list, std::string_view class_name,
                     std::string_view indent, std::string &layer, std::string &trigger);
std::string WriteMediaPlayerObject(std::string_view sound_file, bool loop);
// The hidden player of a sound already in the site, by its address.
std::string MediaPlayerMarkup(const std::string &name, bool loop);
// Each attribute the designer's text does not name, on its own line after the indent.
std::string WritePluginAttrs(std::string_view designer_text, std::string_view indent,
                             int file_kind);
