// The HTML element's edit queries: command values and states of the edit view, undo labels,
// and what the host's glue reads of the element at the selection.
#include "text/html_edit_commands.h"
#include "text/html_element.h"

#include "app/windows/color_text.h"
#include "platform/gui/ansi_text.h"
#include "text/html_host/html_view.h"

#include <cstring>
#include <string>

namespace {

const char *query_argument(const char *query, const char *keyword) {
    const std::size_t n = std::strlen(keyword);
    return std::strncmp(query, keyword, n) == 0 ? query + n : nullptr;
}

std::string without_percent_blanks(std::string text) {
    for (std::size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at))
        text.replace(at, 3, " ");
    return text;
}

// An integer value as "#rrggbb" (the engine's integers are colours in COLORREF layout).
std::string color_value_text(const QVariant &value) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return ColorToHexText(ColorRef(value.toLongLong()));
    return value.typeId() == QMetaType::QString ? qstring_to_ansi(value.toString()) : std::string();
}

} // namespace

std::string *CI_Html::QueryEditState(std::string *result, const char *query) {
    result->clear();
    if (!query || !editMode || !editView || !editView->engine()) return result;
    HtmlView *view = editView;
    HtmlEngine *engine = view->engine();
    const auto value = [&](int id) {
        QVariant out;
        view->EditCommand(HTML_EDIT_LEVEL, id, nullptr, &out, 0);
        return out;
    };
    const auto state = [&](int id) -> std::string {
        std::uint32_t flags = 0;
        view->hrCommandValue(HTML_EDIT_LEVEL, id, &flags);
        if (!(flags & HTML_COMMAND_ENABLED)) return {};
        return (flags & HTML_COMMAND_LATCHED) ? "1" : "0";
    };
    const auto glue = [&](const char *name, const QVariantList &arguments = {}) {
        return engine->glue(QString::fromLatin1(name), arguments);
    };

    if (std::strcmp(query, "undo label") == 0 || std::strcmp(query, "redo label") == 0) {
        QString label;
        view->undoLastLabel(query[0] == 'u' ? 1 : 0, &label);
        *result = qstring_to_ansi(label);
    } else if (std::strcmp(query, "forecolor") == 0) {
        *result = color_value_text(value(IDM_FORECOLOR));
    } else if (std::strcmp(query, "backcolor") == 0) {
        *result = color_value_text(value(IDM_BACKCOLOR));
    } else if (std::strcmp(query, "fontName") == 0) {
        const QVariant v = value(IDM_FONTNAME);
        if (v.typeId() == QMetaType::QString) *result = qstring_to_ansi(v.toString());
    } else if (std::strcmp(query, "fontSize") == 0) {
        const QVariant v = value(IDM_FONTSIZE);
        if (v.typeId() == QMetaType::Int)
            *result = std::to_string(v.toInt());
        else if (v.typeId() == QMetaType::QString)
            *result = qstring_to_ansi(v.toString());
    } else if (const char *a = query_argument(query, "fontStyle ")) {
        if (std::strcmp(a, "bold") == 0)
            *result = state(IDM_BOLD);
        else if (std::strcmp(a, "italic") == 0)
            *result = state(IDM_ITALIC);
        else if (std::strcmp(a, "underline") == 0)
            *result = state(IDM_UNDERLINE);
    } else if (const char *a = query_argument(query, "justify ")) {
        if (std::strcmp(a, "left") == 0)
            *result = state(IDM_JUSTIFYLEFT);
        else if (std::strcmp(a, "center") == 0)
            *result = state(IDM_JUSTIFYCENTER);
        else if (std::strcmp(a, "right") == 0)
            *result = state(IDM_JUSTIFYRIGHT);
        else if (std::strcmp(a, "justify") == 0)
            *result = state(IDM_JUSTIFYFULL);
    } else if (std::strcmp(query, "hyperlink") == 0) {
        std::uint32_t flags = 0;
        view->hrCommandValue(HTML_EDIT_LEVEL, IDM_HYPERLINK, &flags);
        *result = "none";
        if (!(flags & HTML_COMMAND_ENABLED)) return result;
        const QVariantList found = glue("hyperlink").toList();
        if (found.size() != 2) return result;
        if (found[0].toBool()) *result = "null";
        if (found[1].typeId() != QMetaType::QString) return result;
        const std::string href = qstring_to_ansi(found[1].toString());
        *result =
            href.rfind("about:", 0) == 0 ? without_percent_blanks(href.substr(6)) : "url " + href;
    } else if (std::strcmp(query, "image") == 0) {
        const QVariant source = glue("imageSource");
        *result = source.typeId() == QMetaType::QString
                      ? without_percent_blanks(qstring_to_ansi(source.toString()))
                      : "none";
    } else if (const char *a = query_argument(query, "attr ")) {
        const bool on_anchor = std::strncmp(a, "a:", 2) == 0;
        const QVariant v = glue("attrValue", {on_anchor, ansi_to_qstring(on_anchor ? a + 2 : a)});
        *result = v.isValid() ? qstring_to_ansi(v.toString()) : "none";
    } else if (std::strcmp(query, "css class") == 0) {
        *result = qstring_to_ansi(glue("blockClass").toString());
    } else if (std::strcmp(query, "selection") == 0) {
        const QString type = engine->selectionType();
        *result = type.isEmpty() ? "None" : qstring_to_ansi(type);
    } else if (std::strcmp(query, "format commands") == 0) {
        for (const QVariant &name : glue("blockFormats").toList())
            *result += qstring_to_ansi(name.toString()) + "\r\n";
    } else if (std::strcmp(query, "format") == 0) {
        const QVariant v = glue("blockFormat");
        if (v.typeId() == QMetaType::QString) *result = qstring_to_ansi(v.toString());
    }
    return result;
}
