// The launcher's interface language: a three-letter code ("ENU" at first), the right-to-left
// switch for Arabic and Hebrew, the language file named for the code in the settings file, and
// the texts of the page's "$$$." elements built from that file.
#pragma once

#include <string>

struct LanguageState {
    std::string code = "ENU";
    bool rtl = false;
    std::string file; // empty: no language file for the code
};

// Takes the first three characters of `code` as the new code; the settings file's
// "Languages" section names its file below `language_root`.
void SetLanguage(LanguageState &state, const std::string &code, const std::string &ini_path,
                 const std::string &language_root);

// The language file section of an element id beginning "$$$.": the code in place of its
// first three characters ("ENU.welcome"; a shorter code ends the name: "EN").
std::string language_section(const std::string &code, const std::string &element_id);

// The element's new content from font, point size and data: a span carrying the font and
// size around the data when either is given. Pieces that would reach 2048 characters end the
// text there.
std::string build_replacement(const std::string &font, const std::string &size,
                              const std::string &data);

// Overwrites the first "%l%" of the text with the language code.
std::string with_language_code(std::string text, const std::string &code);
