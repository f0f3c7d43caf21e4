/*
 * Keeps track of the chosen language and builds the texts that depend on it. SetLanguage fills the
 * state: the code, the reading direction and the path of the language file, which stays empty when
 * the INI names none. The remaining functions hold no state and work on plain strings: one derives
 * the section to look up for a page element, one wraps a translated text in its styling, and one
 * puts the code into a text.
 */
#include "launchers/frontdoor/language_state.h"

#include "launchers/frontdoor/trace_monitor.h"
#include "platform/base/profile_file.h"

namespace {

constexpr std::size_t kReplacementLimit = 2048;

// Appends the piece while the text stays below the limit; false once a piece does not fit.
bool append_piece(std::string &text, const std::string &piece) {
    // Reaching the limit already counts as too long, so a text has at most 2047 bytes.
    if (text.size() + piece.size() >= kReplacementLimit) return false;
    text += piece;
    return true;
}

} // namespace

void SetLanguage(LanguageState &state, const std::string &code, const std::string &ini_path,
                 const std::string &language_root) {
    // A shorter code ends early, as a terminator inside the three characters would end it.
    state.code = code.substr(0, 3);
    state.code = state.code.substr(0, state.code.find('\0'));
    TraceToMonitor("CMainView::SetLangID() - lang code is %s.", state.code.c_str());
    state.rtl = state.code == "ARB" || state.code == "HEB";
    TraceToMonitor("CMainView::SetLangID() - RTL : %d.", int(state.rtl));
    const std::string name = profile_get_string(ini_path, "Languages", state.code, "#");
    if (name.empty() || name[0] == '#') {
        TraceToMonitor("CMainView::SetLangID() - Language file for : %s was NOT found!",
                       state.code.c_str());
        // Without this the file of the previous language would stay in use. The new code and
        // direction are kept.
        state.file.clear();
        return;
    }
    state.file = language_root + "/" + name;
    TraceToMonitor("CMainView::SetLangID() - Language file for : %s was found.",
                   state.code.c_str());
}

std::string language_section(const std::string &code, const std::string &element_id) {
    // The first three characters of the id give way to the code: "ENU_title" with "ARB" becomes
    // "ARB_title". A code under three characters is returned alone.
    const std::string rest = element_id.size() > 3 ? element_id.substr(3) : std::string();
    return code.size() < 3 ? code : code + rest;
}

std::string build_replacement(const std::string &font, const std::string &size,
                              const std::string &data) {
    // Font "Arial", size "12" and data "Hi" give a span with "font-family: 'Arial';font-size:
    // 12pt;" around "Hi". With neither font nor size the data stands bare. The first opening,
    // style or data piece that does not fit ends the work, and what was built so far is returned.
    std::string text;
    const bool styled = !font.empty() || !size.empty();
    if (styled && !append_piece(text, "<span style=\"")) return text;
    if (!font.empty() && !append_piece(text, "font-family: '" + font + "';")) return text;
    if (!size.empty() && !append_piece(text, "font-size: " + size + "pt;")) return text;
    if (styled && !append_piece(text, "\">")) return text;
    if (!append_piece(text, data)) return text;
    if (styled) append_piece(text, "</span>");
    return text;
}

std::string with_language_code(std::string text, const std::string &code) {
    const std::size_t at = text.find("%l%");
    // Only the first marker is replaced: "page_%l%.htm" with "ARB" becomes "page_ARB.htm". A text
    // without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, 3, code);
    return text;
}
