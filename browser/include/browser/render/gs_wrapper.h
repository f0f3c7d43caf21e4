// What a PostScript, EPS or PDF file says of itself without being drawn: the header comments of
// PostScript files and the information entries of PDF files as an ordered list of name/value
// properties, and the page size and page count derived from them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CPostscriptProperty {
    std::string name;
    std::string value;
};

class GSWrapper {
public:
    virtual ~GSWrapper() = default;

    // True when the file exists. Reads the properties once; `metric` gives PDF page sizes in
    // centimetres. With `boundingBoxOnly` a PostScript file is read up to its high-resolution
    // bounding box.
    bool Open(const std::string &path, bool boundingBoxOnly, bool metric = false);
    // The page size in inches (centimetres with `metric`) from the bounding box; false without
    // a readable one.
    bool GetPageSize(double &width, double &height, bool metric) const;
    // 1 for files that are not PDF; for a PDF its "Pages" property, -1 when unknown.
    static int GetPageCount(const std::string &path);

    // Appends the pair as the properties show it (Yes/No, version names, dates, PDF text);
    // false, nothing appended, for an empty value.
    bool AddProperty(const std::string &name, const std::string &value);
    // A PDF text string's hexadecimal or escaped UTF-16 form as its ASCII characters.
    static std::string DecodePdfText(const std::string &value);

    const std::vector<CPostscriptProperty> &Properties() const { return m_properties; }

private:
    // Files are read in blocks of this many bytes.
    static constexpr std::size_t kReadBlock = 16348;

    bool ReadPdfInfo(const std::string &path, bool metric);
    bool ReadPostscriptComments(const std::string &path, bool boundingBoxOnly);

    std::vector<CPostscriptProperty> m_properties;
};
