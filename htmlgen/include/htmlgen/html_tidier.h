// The tidier of designer HTML texts: links made site-relative (their files copied into the
// site), empty elements closed for XHTML, style class names mapped, long runs broken and the
// text re-indented.
#pragma once

#include <string>
#include <string_view>

// The tidied text after the starting text.
std::string FormatHtmlText(std::string_view html, std::string_view start, std::string_view indent);
// One token: a whole tag or a run of text without "<", CR or LF. `line_end` tells that the
// run stopped at a CR or LF.
std::string RewriteHtmlToken(std::string_view token, bool line_end);
void ResetHtmlTidier();
