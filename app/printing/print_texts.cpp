/*
 * Fetches printing texts by id from the language module's string resources.
 */
#include "app/printing/print_texts.h"

#include "platform/gui/resource_packs.h"

QString PrintText(std::uint32_t id) {
    return load_resource_string(LANGUAGE_MODULE, id).value_or(QString());
}
