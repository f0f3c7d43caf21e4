#include "app/language_choice.h"

#include "platform/base/code_page.h"
#include "platform/gui/resource_packs.h"

#include <QLocale>

int user_interface_language() {
    // The language part of the locale's name ("de" of "de_DE"), matched against the folders
    // the pack table gives, so the table stays the only place that pairs ids and languages.
    QString name = QLocale().name().section(u'_', 0, 0);
    std::string language = name.toStdString();
    if (language != resource_language_for(LANG_ENGLISH))
        for (int id = 1; id < 0x400; ++id)
            if (resource_language_for(id) == language) return id;
    return LANG_ENGLISH;
}

std::optional<std::string_view> choose_resource_language(std::string_view module,
                                                         int primary_language) {
    for (std::string_view language :
         {resource_language_for(primary_language), resource_language_for(LANG_ENGLISH)})
        if (has_resource_language(module, language)) return language;
    return std::nullopt;
}
