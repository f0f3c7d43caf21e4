/*
 * Builds the status text for the selection: type and size for one item, the number selected for
 * several, and the number of items when none is selected. The patterns are browser strings whose
 * places are filled by fill.
 */
#include "browser/thumbview/selection_status.h"

#include "browser/document/browser_settings.h"
#include "browser/tags/property_text.h"

#include <QString>

#include <initializer_list>

namespace {

constexpr std::uint32_t kOneSelectedText = 60273; // "Type: %s, Size: %s bytes"
constexpr std::uint32_t kFolderText = 60274;
constexpr std::uint32_t kSeveralSelectedText = 60275; // "%d objects selected"
constexpr std::uint32_t kItemCountText = 60276;       // "%d objects"

std::string browser_string(std::uint32_t id) {
    return CBrowserApp::LoadBrowserString(id).toStdString();
}

// The pattern's "%s" and "%d" places filled in order; nothing in an argument is a place.
std::string fill(const std::string &pattern, std::initializer_list<std::string> arguments) {
    std::string text;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%" that ends the pattern has no letter after it and is copied as it is.
        const bool place = pattern[i] == '%' && i + 1 < pattern.size() &&
                           (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        // A place left over once the arguments are used up stays in the text unchanged: "%s of %s"
        // with only "3" gives "3 of %s".
        if (place && next != arguments.end()) {
            text += *next++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string upper_case(const std::string &text) {
    return QString::fromStdString(text).toUpper().toStdString();
}

} // namespace

// The single item is read only when exactly one is selected; for other counts its content does not
// matter.
std::string SelectionStatusText(int selected_count, int item_count, const StatusItem &single) {
    if (selected_count == 1) {
        // A folder has its own text even if it carries a type name; the item's own type, in
        // capitals, serves only when that name is empty.
        const std::string type = single.browsable_folder     ? browser_string(kFolderText)
                                 : !single.type_name.empty() ? single.type_name
                                                             : upper_case(single.own_type);
        std::string size = std::to_string(single.size);
        // Rewrites the digits in place, so it has to run before the text is filled in.
        FormatWithThousandsSeparators(size);
        return fill(browser_string(kOneSelectedText), {type, size});
    }
    if (selected_count > 1)
        return fill(browser_string(kSeveralSelectedText), {std::to_string(selected_count)});
    return fill(browser_string(kItemCountText), {std::to_string(item_count)});
}
