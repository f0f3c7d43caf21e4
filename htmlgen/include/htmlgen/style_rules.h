// The document style of CSS pages: style classes of `styles` objects as rules, rules added by
// selector, and the classes that elements of a page with equal declarations share.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class PageContext;
struct Symbol;

// "<tag>" selectors keep the name between the brackets as name and key; others become the
// lower-cased class name, keyed "." + name. A key already present keeps its rule. Returns the
// selector name.
std::string GetOrAddStyleRule(std::string_view comment, std::string_view selector,
                              std::string_view declarations);
// The page's common class with exactly these declarations, made ("cc%02d") when new; empty
// for none.
std::string GetSharedCssClass(PageContext &context, const std::string &declarations);
// The key and the rule of one style class, paddings against the reference width; none without
// a name or style object.
std::optional<std::pair<std::string, std::string>> WriteStyleClassRule(std::string_view comment,
                                                                       std::string_view class_name,
                                                                       Symbol *style, bool no_alias,
                                                                       int reference_width);
// Every class of the styles object into the map; with a site-level object, a global sheet
// without tag aliases, leaving out the classes that object holds.
void WriteDocumentStyle(Symbol *styles, std::map<std::string, std::string> &target,
                        Symbol *site_level, int reference_width);
