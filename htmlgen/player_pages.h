// The download pages of the outside players that embedded media point visitors to: product
// settings, kept here alone. No page asks a browser to install code from an address.
#pragma once

constexpr const char *VIDEO_PLAYER_PAGE = "https://www.microsoft.com/windows/windowsmedia/";
constexpr const char *FLASH_PLAYER_PAGE = "https://www.adobe.com/products/flashplayer/";
