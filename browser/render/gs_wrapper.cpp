#include "browser/render/gs_wrapper.h"

#include "browser/render/pdf_info.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace {

bool EndsInPdf(const std::string &path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char &c : tail)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pdf";
}

// The whole number in `count` characters from `at`; missing digits count 0.
int DateField(const std::string &value, std::size_t at, std::size_t count) {
    return at < value.size() ? std::atoi(value.substr(at, count).c_str()) : 0;
}

// "D:YYYYMMDDHHmmSS" and its zone as the local date text; false when the fields do not hold.
bool PdfDateText(const std::string &value, std::string &text) {
    if (value.compare(0, 2, "D:") != 0) return false;
    std::tm fields{};
    const int year = DateField(value, 2, 4), month = DateField(value, 6, 2);
    const int day = DateField(value, 8, 2), hour = DateField(value, 10, 2);
    const int minute = DateField(value, 12, 2), second = DateField(value, 14, 2);
    if (year < 1 || month < 1 || day < 1 || hour < 0 || minute < 0 || second < 0 || month > 12 ||
        day > 31 || second >= 60)
        return false;
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    text.clear();
    const std::time_t time = std::mktime(&fields);
    char formatted[128];
    if (time != std::time_t(-1) &&
        std::strftime(formatted, sizeof formatted, "%A, %B %d, %Y %H:%M:%S", &fields) > 0)
        text = formatted;
    const std::string zone = value.size() > 16 ? value.substr(16) : std::string();
    if (!zone.empty()) text += " (GMT" + (zone == "Z" ? std::string() : " " + zone) + ")";
    return true;
}

std::string WithoutEscapes(const std::string &text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string TrimPdfBlanks(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool GSWrapper::Open(const std::string &path, bool boundingBoxOnly, bool metric) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return false;
    if (!m_properties.empty()) return true;
    return EndsInPdf(path) ? ReadPdfInfo(path, metric)
                           : ReadPostscriptComments(path, boundingBoxOnly);
}

bool GSWrapper::GetPageSize(double &width, double &height, bool metric) const {
    const std::string *box = nullptr;
    for (const char *name : {"HiResBoundingBox", "BoundingBox"}) {
        for (const CPostscriptProperty &property : m_properties)
            if (property.name == name) box = &property.value;
        if (box) break;
    }
    if (!box) return false;
    const std::string text = TrimPdfBlanks(*box);
    double numbers[4] = {};
    const char *at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char *end = nullptr;
        numbers[i] = std::strtod(at, &end);
        if (i < 3) {
            if (end == at || *end != ' ') return false;
            while (*end == ' ')
                ++end;
        }
        at = end;
    }
    const double scale = metric ? 2.54 : 1.0;
    width = (numbers[2] - numbers[0]) / 72.0 * scale;
    height = (numbers[3] - numbers[1]) / 72.0 * scale;
    return true;
}

int GSWrapper::GetPageCount(const std::string &path) {
    if (!EndsInPdf(path)) return 1;
    GSWrapper reader;
    if (!reader.Open(path, false)) return -1;
    for (const CPostscriptProperty &property : reader.m_properties)
        if (property.name == "Pages") return std::atoi(property.value.c_str());
    return -1;
}

bool GSWrapper::AddProperty(const std::string &name, const std::string &given) {
    std::string value = given;
    if (name == "Encrypted") value = value.empty() ? "No" : "Yes";
    if (value.empty()) return false;
    value = TrimPdfBlanks(value);
    if (name == "PDF Version") {
        const struct {
            const char *version, *product;
        } names[] = {{"1.1", " (Acrobat 2.x)"},
                     {"1.2", " (Acrobat 3.x)"},
                     {"1.3", " (Acrobat 4.x)"},
                     {"1.4", " (Acrobat 5.x)"}};
        for (const auto &known : names)
            if (value == known.version) value += known.product;
    }
    std::string date;
    if (PdfDateText(value, date)) {
        m_properties.push_back({name, date});
        return true;
    }
    m_properties.push_back({name, WithoutEscapes(DecodePdfText(value))});
    return true;
}

std::string GSWrapper::DecodePdfText(const std::string &value) {
    if (value.compare(0, 4, "FEFF") == 0) {
        std::string hex = value;
        while (!hex.empty() && hex.back() == '>')
            hex.pop_back();
        std::string kept;
        bool skipping = false;
        for (std::size_t i = 4; i + 1 < hex.size(); i += 2) {
            if (hex[i] == '1' && (hex[i + 1] == 'B' || hex[i + 1] == 'b')) {
                skipping = !skipping;
                continue;
            }
            const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
            if (skipping || high < 0 || low < 0) continue;
            const int byte = high * 16 + low;
            if (byte >= 32 && byte <= 127) kept += char(byte);
        }
        return kept;
    }
    if (value.compare(0, 9, "\\376\\377\\") == 0) {
        std::string kept;
        for (std::size_t i = 12; i < value.size(); i += 5)
            kept += value[i];
        return kept;
    }
    return value;
}
