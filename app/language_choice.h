// The user-interface language and the language pack of the interface texts that start-up
// chooses for it: the pack of the language's own, English when that is missing.
#pragma once

#include <optional>
#include <string_view>

// The primary language id of the user's locale (the messages locale): English when the
// locale names a language that no language id of the program's table stands for.
int user_interface_language();

// The language folder of the module's pack for the primary language, or nothing when the
// module holds neither that language nor English.
std::optional<std::string_view> choose_resource_language(std::string_view module,
                                                         int primary_language);
