/*
 * Resizes a grid kept as one flat array; negative counts become 0 and earlier cell values are
 * lost.
 */
#include "browser/frame/cell_array.h"

void C2DArray::SetSize(int rows, int columns) {
    m_nRows = rows < 0 ? 0 : rows;
    m_nColumns = columns < 0 ? 0 : columns;
    m_pCells.assign(std::size_t(m_nRows) * std::size_t(m_nColumns), 0);
}
