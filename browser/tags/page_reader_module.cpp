// The web page reader module: libxml2's HTML parser, which runs nothing and fetches nothing,
// and one walk over the elements the item properties count.
#include "outside_page_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <strings.h>

namespace {

// Copies the value out because xmlGetProp hands back an allocated buffer that has to be freed
// here. A missing attribute and an empty one both come back as an empty string; where the
// difference matters, the caller asks HasAttribute.
std::string Attribute(xmlNode *node, const char *name) {
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

bool HasAttribute(xmlNode *node, const char *name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar *>(name)) != nullptr;
}

// xmlNodeGetContent joins the text of all nested nodes, so a title or style broken up by child
// nodes still comes out whole. The buffer is freed here, as in Attribute.
std::string Content(xmlNode *node) {
    xmlChar *value = xmlNodeGetContent(node);
    if (!value) return {};
    std::string text(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// Whole-name comparison without regard to case. The node must have a name, which holds because
// Walk passes on element nodes only.
bool Named(xmlNode *node, const char *name) {
    return ::strcasecmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

bool SameWord(const std::string &a, const char *b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

// State of one pass over one page. It fills the caller's PageElements through the reference, which
// must outlive the walk.
struct PageWalk {
    PageElements &page;
    bool titleSeen = false;

    void AddReference(xmlNode *node, const char *attribute) {
        const std::string reference = Attribute(node, attribute);
        if (!reference.empty()) page.sizedReferences.push_back(reference);
    }

    void Meta(xmlNode *node) {
        const std::string name = Attribute(node, "name");
        // A tag without a content attribute leaves an earlier value alone, while an empty content
        // attribute overwrites it. With repeated names the last one wins.
        if (name.empty() || !HasAttribute(node, "content")) return;
        const std::string content = Attribute(node, "content");
        if (SameWord(name, "description")) page.description = content;
        if (SameWord(name, "author")) page.author = content;
        if (SameWord(name, "keywords")) page.keywords = content;
        if (SameWord(name, "generator")) page.generator = content;
    }

    // A link is a style sheet when "stylesheet" is one of its rel words; only a plain one
    // counts in the size, and every one is read for its fonts.
    void Link(xmlNode *node) {
        const std::string rel = Attribute(node, "rel");
        bool sheet = false;
        int words = 0;
        for (std::size_t start = 0; start < rel.size();) {
            // Without a further blank the search gives npos, the largest value, so the minimum
            // makes the last word end at the end of rel.
            const std::size_t blank = std::min(rel.find_first_of(" \t\r\n\f", start), rel.size());
            if (blank > start) {
                sheet = sheet || SameWord(rel.substr(start, blank - start), "stylesheet");
                ++words;
            }
            // Of two blanks in a row the second is found at start itself and counts no word.
            // "alternate  stylesheet" gives words at 0 to 9 and 11 to 21: two words and a sheet,
            // so it is counted and read for fonts but left out of the size.
            start = blank + 1;
        }
        if (!sheet) return;
        // Counted before href is looked at, so a sheet without an address still counts.
        ++page.styleSheets;
        const std::string href = Attribute(node, "href");
        if (href.empty()) return;
        if (words == 1) page.sizedReferences.push_back(href);
        page.fonts.emplace_back(PageElements::LINKED_SHEET, href);
    }

    void Element(xmlNode *node) {
        if (Named(node, "title")) {
            // The first title decides, even an empty one, so a later title element deeper in the
            // page cannot replace it.
            if (!titleSeen) page.title = Content(node);
            titleSeen = true;
        } else if (Named(node, "meta")) {
            Meta(node);
        } else if (Named(node, "img")) {
            ++page.images;
            AddReference(node, "src");
        } else if (Named(node, "a") || Named(node, "area")) {
            // One element can be both a link and an anchor when it has href and name; an area can
            // only be a link.
            if (HasAttribute(node, "href")) ++page.links;
            if (Named(node, "a") && HasAttribute(node, "name")) ++page.anchors;
        } else if (Named(node, "style")) {
            ++page.styleSheets;
            page.fonts.emplace_back(PageElements::STYLE_TEXT, Content(node));
        } else if (Named(node, "link")) {
            Link(node);
        } else if (Named(node, "script")) {
            ++page.scripts;
            AddReference(node, "src");
        } else if (Named(node, "frame") || Named(node, "iframe")) {
            ++page.frames;
        } else if (Named(node, "applet") || Named(node, "object")) {
            ++page.applets;
        } else if (Named(node, "embed")) {
            ++page.embeds;
            AddReference(node, "src");
        } else if (Named(node, "form")) {
            ++page.forms;
        } else if (Named(node, "font")) {
            const std::string face = Attribute(node, "face");
            if (!face.empty()) page.fonts.emplace_back(PageElements::FONT_FACES, face);
        }
    }

    // Every element in document order, without recursion: a page may nest without end.
    void Walk(xmlNode *root) {
        xmlNode *node = root;
        while (node) {
            if (node->type == XML_ELEMENT_NODE) Element(node);
            if (node->children) {
                node = node->children;
                continue;
            }
            // Climbs from a finished branch until some ancestor has a next sibling. Stopping at
            // root keeps the walk from leaving the tree through the root's own siblings, and a
            // null root ends it before the first step.
            while (node && node != root && !node->next)
                node = node->parent;
            node = node && node != root ? node->next : nullptr;
        }
    }
};

// Frees the whole tree on each way out of ReadPage. The strings in PageElements are copies, so
// they outlive it.
struct DocumentFree {
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};

bool ReadPage(const std::string &bytes, PageElements &elements) {
    // Cleared first, so a failed read leaves empty elements and not those of an earlier page.
    elements = PageElements{};
    // The parser takes its length as an int; a larger size would not survive the cast below.
    if (bytes.size() > std::size_t(INT_MAX)) return false;
    // Recovery keeps a tree from broken markup. With no encoding given, the parser works it out
    // from the bytes.
    const std::unique_ptr<xmlDoc, DocumentFree> document(htmlReadMemory(
        bytes.data(), int(bytes.size()), nullptr, nullptr,
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!document) return false;
    // A document without a root element counts nothing and still succeeds.
    PageWalk{elements}.Walk(xmlDocGetRootElement(document.get()));
    return true;
}

// Static storage, so the pointer handed out stays good as long as the module is loaded.
const PageReader kPageReader{&ReadPage};

} // namespace

// C linkage keeps the symbol name unmangled, so it can be looked up as PAGE_READER_ENTRY; the two
// must match. The caller casts the result back to PageReader.
extern "C" __attribute__((visibility("default"))) const void *tessary_page_reader() {
    return &kPageReader;
}
