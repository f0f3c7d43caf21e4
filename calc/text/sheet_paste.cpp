// Filling cells from tab-separated text, after its formatting lines are applied.
#include "calc/sheet/table_doc.h"
#include "calc/text/cell_typing.h"
#include "calc/text/dot_commands.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <algorithm>
#include <cstddef>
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

// The cells of a column at the row and the rows below it, each as GetCell answers: the
// column is looked up once for the cells a paste asks for with each field, and below the
// title row its cells follow one another.
void CTableDoc::CellsDown(int column, int row, CTableCell *(&cells)[PASTE_ROWS_AHEAD]) const {
    for (CTableCell *&cell : cells)
        cell = nullptr;
    if (row < 1) {
        for (int k = 0; k < PASTE_ROWS_AHEAD; ++k)
            cells[k] = GetCell(column, row + k);
        return;
    }
    if (column < 0 || column >= columnCount || column >= int(columns.size())) return;
    const auto &stored = columns[std::size_t(column)];
    const long long first = static_cast<long long>(row) - rowOffset;
    const long long last =
        std::min<long long>(storedRowCount - 1, static_cast<long long>(stored.size()) - 1);
    long long index = std::max<long long>(first, 1);
    if (index > last) return;
    auto at = stored.begin() + static_cast<std::ptrdiff_t>(index);
    for (; index <= last && index < first + PASTE_ROWS_AHEAD; ++index, ++at)
        cells[index - first] = const_cast<CTableCell *>(&*at);
}

namespace {
constexpr std::size_t cache_line = 64;

// Every cache line of an object, which the store reads and writes as a whole.
void fetch_lines(const void *object, std::size_t size) {
    const char *start = static_cast<const char *>(object);
    for (std::size_t at = 0; at < size; at += cache_line)
        __builtin_prefetch(start + at);
    __builtin_prefetch(start + size - 1);
}

// Most pasted texts carry no formatting line and are filled as they are, without a copy.
bool has_dot_lines(const char *text) {
    if (*text == '.') return true;
    for (const char *p = std::strchr(text, '\n'); p; p = std::strchr(p + 1, '\n'))
        if (p[1] == '.') return true;
    return false;
}
} // namespace

int CTableDoc::PasteText(int row, int column, const char *text) {
    if (!text) return 0;
    const bool filtered = has_dot_lines(text);
    char *kept = filtered ? FilterDotLines(this, text) : nullptr;
    if (filtered && !kept) return 0;
    char field[max_paste_field + 1];
    auto store = [this, &field](int r, int c) {
        CTableCell *cells[PASTE_ROWS_AHEAD];
        CellsDown(c, r, cells);
        CTableCell *cell = cells[0];
        if (!cell) return;
        // A large sheet's cells, their old values and those values' texts lie beyond the
        // caches; waiting for each in turn was most of a paste's time. Each is asked for a
        // row before it is needed: the cell three rows down, the value of the cell two rows
        // down, whose address is then at hand, and the text of the value one row down.
        if (cells[3]) fetch_lines(cells[3], sizeof(CTableCell));
        if (cells[2])
            if (const Symbol *old = cells[2]->StoredValue()) fetch_lines(old, sizeof(Symbol));
        if (cells[1])
            if (const Symbol *old = cells[1]->StoredValue())
                if ((old->type == TYPE_CHAR || old->type == TYPE_TEXT) && old->value.string)
                    __builtin_prefetch(old->value.string);
        Symbol *value = TypeCellText(field, true);
        cell->flags |= CELL_LITERAL;
        cell->TakeValue(value);
        cell->flags &= ~CELL_LITERAL;
        cell->Invalidate();
    };
    int r = row, c = column;
    for (const char *p = kept ? kept : text;; ++p) {
        const std::size_t length = std::strcspn(p, "\t\r\n");
        const std::size_t cut = std::min(length, max_paste_field);
        std::memcpy(field, p, cut);
        field[cut] = '\0';
        p += length;
        const char ch = *p;
        if (ch == '\t') {
            store(r, c);
            c = std::min(c + 1, columnCount);
            continue;
        }
        if (cut > 0) store(r, c);
        if (ch == '\0') break;
        if (ch == '\r' && p[1] == '\n') ++p;
        r = std::min(r + 1, rowCount);
        c = column;
    }
    engine_free(kept);
    return 1;
}
