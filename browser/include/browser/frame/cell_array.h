// A two-dimensional array of 32-bit cells in one block, sized once: the splitter keeps one for
// its largest number of pane rows and columns.
#pragma once

#include <cstdint>
#include <vector>

class C2DArray {
public:
    virtual ~C2DArray() = default;
    // Every cell 0.
    void SetSize(int rows, int columns);
    std::int32_t &At(int row, int column) {
        return m_pCells[std::size_t(row) * m_nColumns + column];
    }
    std::int32_t At(int row, int column) const {
        return m_pCells[std::size_t(row) * m_nColumns + column];
    }
    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }

private:
    std::vector<std::int32_t> m_pCells;
    int m_nRows = 0;
    int m_nColumns = 0;
};
