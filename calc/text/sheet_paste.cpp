// Filling cells from tab-separated text, after its formatting lines are applied.
#include "calc/sheet/table_doc.h"
#include "calc/text/cell_typing.h"
#include "calc/text/dot_commands.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr std::size_t max_dot_line = 1024;
constexpr std::size_t max_paste_field = 1023;
} // namespace

char *FilterDotLines(CTableDoc *document, const char *text) {
    if (!document || !text) return nullptr;
    std::string kept;
    int row = 1;
    for (const char *p = text; *p;) {
        const char *end = std::strchr(p, '\n');
        const char *next = end ? end + 1 : p + std::strlen(p);
        if (*p == '.') {
            std::string line(p + 1,
                             std::min<std::size_t>((end ? end : next) - (p + 1), max_dot_line));
            document->ApplyFormatCommand(line.c_str(), row);
        } else {
            kept.append(p, next);
            if (end) ++row;
        }
        p = next;
    }
    char *result = static_cast<char *>(engine_alloc(kept.size() + 1));
    if (!result) return nullptr;
    std::memcpy(result, kept.c_str(), kept.size() + 1);
    return result;
}

char *ApplyDotCommands(CPR_FIELD *field, const char *text) {
    return FilterDotLines(CalcDocumentOf(field), text);
}

// A large sheet's cells, their values and the values' texts lie beyond the caches; waiting for
// each in turn was most of a paste's time. Each is asked for a row before it is needed, the
// cell three rows down first, so that its value's address is at hand one row later, and the
// value's text a row after that.
void CTableDoc::FetchAhead(int column, int row) const {
    if (const CTableCell *below = GetCell(column, row + 3)) {
        __builtin_prefetch(below);
        __builtin_prefetch(reinterpret_cast<const char *>(below) + sizeof(CTableCell) - 1);
    }
    if (const CTableCell *next = GetCell(column, row + 2))
        if (const Symbol *value = next->StoredValue()) __builtin_prefetch(value);
    if (const CTableCell *next = GetCell(column, row + 1))
        if (const Symbol *value = next->StoredValue();
            value && (value->type == TYPE_CHAR || value->type == TYPE_TEXT))
            __builtin_prefetch(value->value.string);
}

int CTableDoc::PasteText(int row, int column, const char *text) {
    if (!text) return 0;
    char *kept = FilterDotLines(this, text);
    if (!kept) return 0;
    auto store = [this](int r, int c, const std::string &field_text) {
        CTableCell *cell = GetCell(c, r);
        if (!cell) return;
        FetchAhead(c, r);
        Symbol *value = TypeCellText(field_text.c_str(), true);
        cell->flags |= CELL_LITERAL;
        cell->TakeValue(value);
        cell->flags &= ~CELL_LITERAL;
        cell->Invalidate();
    };
    std::string field_text;
    int r = row, c = column;
    for (const char *p = kept;; ++p) {
        const char ch = *p;
        if (ch == '\t') {
            store(r, c, field_text);
            field_text.clear();
            c = std::min(c + 1, columnCount);
        } else if (ch == '\r' || ch == '\n' || ch == '\0') {
            if (!field_text.empty()) store(r, c, field_text);
            field_text.clear();
            if (ch == '\0') break;
            if (ch == '\r' && p[1] == '\n') ++p;
            r = std::min(r + 1, rowCount);
            c = column;
        } else if (field_text.size() < max_paste_field) {
            field_text += ch;
        }
    }
    engine_free(kept);
    return 1;
}
