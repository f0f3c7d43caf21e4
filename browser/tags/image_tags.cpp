/*
 * Turns the numbered comment tags of an image into labelled rows of property text.
 * AppendImageTagSection wraps the imaging kit as a reader and hands it to AppendImageTagRows,
 * which asks for each tag's size, fetches its bytes and passes them to FormatImageTagValue. There
 * the tag number decides the layout: the number, enumeration and letter formatters are tried in
 * turn, and the first to claim the tag ends the search, with plain text as the last resort. Empty
 * text means there is nothing to show, and the row is left out. Tag numbers are the shared key, so
 * the label table, the switches and the unit list must agree on them.
 */
#include "browser/tags/image_tags.h"

#include "browser/render/kit_comments.h"
#include "browser/tags/property_text.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Indexed by tag number, so the order is the contract: an entry added or removed in the middle
// shifts the labels after it away from the case numbers used below. Entry 27, for example, is
// "Exposure Bias", and NumberText reads tag 27 as signed. Labels may repeat, as "Author" does at
// 0, 70 and 225. A list shorter than KIT_COMMENT_TYPES would still compile and leave null pointers
// at the end, which ImageTagLabel would hand out.
constexpr const char *kImageTagLabels[ImagingKit::KIT_COMMENT_TYPES] = {
    "Author",
    "Copyright",
    "Date",
    "Description",
    "Computer",
    "Manufacturer",
    "Model",
    "Document",
    "Page",
    "Software",
    "Patient Name",
    "Patient ID",
    "Patient Birth Date",
    "Patient Sex",
    "Study Instance",
    "Study Date",
    "Study Time",
    "Study Physician",
    "Series Modality",
    "Series ID",
    "Series Number",
    "Exif Version",
    "Date (Original)",
    "Date (Digitized)",
    "Shutter Speed",
    "Aperture",
    "Brightness",
    "Exposure Bias",
    "Maximum Aperture",
    "Distance To Subject",
    "Metering Mode",
    "Light Source",
    "Flash",
    "Focal Length",
    "Exposure",
    "F-Stop",
    "Maker Note",
    "User Comment",
    "Date (Sub Second)",
    "Date (Original)",
    "Date (Digitized)",
    "GPS Version",
    "GPS Latitude Ref",
    "GPS Latitude",
    "GPS Longitude Ref",
    "GPS Longitude",
    "GPS Altitude Ref",
    "GPS Altitude",
    "GPS Timestamp",
    "GPS Satellites",
    "GPS Status",
    "GPS Measure Mode",
    "GPS DOP",
    "GPS Speed Ref",
    "GPS Speed",
    "GPS Track Ref",
    "GPS Track",
    "GPS Image Direction Ref",
    "GPS Image Direction",
    "GPS Map Datum",
    "GPS Destination Latitude Ref",
    "GPS Destination Latitude",
    "GPS Destination Longitude Ref",
    "GPS Destination Logiture",
    "GPS Destination Bearing Ref",
    "GPS Destination Bearing",
    "GPS Destination Distance Ref",
    "GPS_Destination Distance",
    "Title",
    "Subject",
    "Author",
    "Keywords",
    "Comments",
    "Template",
    "Last Author",
    "Revision Number",
    "Edit Time",
    "Last TagPrinted",
    "Creation Time",
    "Last Saved Time",
    "Page Count",
    "Word Count",
    "Character Count",
    "ThumbNail",
    "Application Name",
    "Security",
    "File Source",
    "Scene Type",
    "Creation Path",
    "Release",
    "User Defined ID",
    "Sharpness",
    "Copyright",
    "Legal Broker (Original)",
    "Legal Broker (Digitized)",
    "Authorship",
    "Intellectual Property",
    "Test Target",
    "Group Caption",
    "Caption Text",
    "People",
    "Things",
    "Date (Original)",
    "Events",
    "Places",
    "Content Description",
    "Camera Manufacturer",
    "Camera Model",
    "Camera Serial Number",
    "Capture Date",
    "Exposure Time",
    "F-Stop",
    "Exposure Program",
    "Brightness",
    "Exposure Bias",
    "Subject Distance",
    "Metering Mode",
    "Scene Illuminant",
    "Focal Length",
    "Maximum Aperture",
    "Flash",
    "Flash Energy",
    "Flash Return",
    "Backlight",
    "Subject Location",
    "Exposure Index",
    "Optical Filter",
    "Picture Notes",
    "Sensing Method",
    "Focal Plane X Resolution",
    "Focal Plane Y Resolution",
    "Focal Plane Resolution Unit",
    "Spacial Frequency",
    "CFA Pattern",
    "Spectral Sensitivity",
    "ISO Speed",
    "OECF",
    "Film Brand",
    "Film Category",
    "Film Size X",
    "Film Size Y",
    "Film Size Unit",
    "Film Roll Number",
    "File Frame Number",
    "Original Scanned Image Size",
    "Original Document Size",
    "Original Medium",
    "Type of Reflection",
    "Scanner Manufacturer",
    "Scanner Model",
    "Scanner Serial Number",
    "Scanner Software",
    "Scanner Software Version",
    "Service Bureau",
    "Scan Operator ID",
    "Scan Date",
    "Last Modified Date",
    "Scanner Pixel Size",
    "FlashPix Version",
    "EXIF Color Space",
    "Exposure Program",
    "Spectral Sensitivity",
    "ISO Speed",
    "Optoelectric Coefficient",
    "Audio file",
    "Flash Energy",
    "Spatial Frequency Response",
    "Focal Plane X Resolution",
    "Focal Plane Y Resolution",
    "Subject Location",
    "Exposure Index",
    "Sensing Method",
    "File Source",
    "Type of Scene",
    "CFA Pattern",
    "Title",
    "Disclaimer",
    "Warning",
    "Miscellaneous",
    "Binary",
    "Latin",
    "Version",
    "Object Type Ref",
    "Object Attribute Ref",
    "Object Name",
    "Edit Status",
    "Editorial Update",
    "Urgency",
    "Subject Ref",
    "Category",
    "Suplemental Category",
    "Fixture Identifier",
    "Keywords",
    "Content Location Mode",
    "Content Location Name",
    "Release Date",
    "Release Time",
    "Expiration Date",
    "Expiration Time",
    "Special Instructions",
    "Action Advised",
    "Reference Service",
    "Reference Date",
    "Reference Number",
    "Date Created",
    "Time Created",
    "Date Created (Digital)",
    "Time Created (Digital)",
    "Originating Program",
    "Originating Program Version",
    "Object Cycle",
    "Byline",
    "Byline Title",
    "City",
    "Sub-location",
    "Province/State",
    "Primary Location Code",
    "Primary Location Name",
    "Original Transmission Ref",
    "Headline",
    "Credit",
    "Source",
    "Copyright",
    "Contact",
    "Caption",
    "Author",
    "Language",
    "Subject Area",
    "Custom Rendered",
    "Exposure Mode",
    "White Balance",
    "Digital Zoom Ratio",
    "Focal Length In 35mm Film",
    "Scene Capture Type",
    "Gain Adjustment",
    "Contrast",
    "Saturation",
    "Sharpness",
    "Device Setting Description",
    "Subject Distance Range",
    "Image Unique ID",
    "GPS Processing Method",
    "GPS Area Information",
    "GPS Datestamp",
    "GPS Differenttial",
};

// The value bytes with the reads their layouts need; a read that does not fit fails.
class TagValue {
public:
    // Keeps a pointer to the caller's bytes and copies nothing, so the buffer must outlive this
    // object.
    TagValue(const std::uint8_t *bytes, std::size_t count) : m_bytes(bytes), m_count(count) {}
    std::size_t Count() const { return m_count; }
    // The check to make before Byte, Short, Word or Rational, as those index the bytes directly. A
    // null pointer fits nothing, not even a length of 0.
    bool Fits(std::size_t length) const { return m_bytes && m_count >= length; }
    std::uint8_t Byte(std::size_t at) const { return m_bytes[at]; }
    std::uint16_t Short(std::size_t at) const {
        // Low byte first, whatever the machine's own order: bytes 0x34 0x12 give 0x1234.
        return std::uint16_t(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t Word(std::size_t at) const {
        // The upper half is widened to 32 bits before the shift, so a set top bit does not run
        // into the sign of an int.
        return std::uint32_t(Short(at)) | std::uint32_t(Short(at + 2)) << 16;
    }
    // Numerator over denominator in single precision; 0 when either is 0.
    float Rational(std::size_t at, bool is_signed) const {
        // Takes eight bytes from `at`, the numerator first, so the caller needs Fits(at + 8).
        const std::uint32_t num = Word(at), den = Word(at + 4);
        // A zero denominator gives 0 instead of infinity. Callers that must tell a true zero from
        // this case look at the numerator with Word.
        if (num == 0 || den == 0) return 0;
        // The same bits are read either way. With numerator 0xFFFFFFFF and denominator 3, signed
        // gives -0.33 and unsigned about 1431655765.
        return is_signed ? float(std::int32_t(num)) / float(std::int32_t(den))
                         : float(num) / float(den);
    }
    // Single-byte characters up to the first zero byte, within the count.
    std::string Text(std::size_t from = 0) const {
        // Also keeps m_count - from below from wrapping round when the value is shorter than the
        // prefix to skip.
        if (!m_bytes || from >= m_count) return {};
        const char *start = reinterpret_cast<const char *>(m_bytes + from);
        const void *zero = std::memchr(start, 0, m_count - from);
        // Without a zero byte the text runs to the end of the count, so the value does not have to
        // be terminated.
        return std::string(start, zero ? static_cast<const char *>(zero) : start + m_count - from);
    }

private:
    // Borrowed, not owned; may be null, which Fits and Text handle.
    const std::uint8_t *m_bytes;
    std::size_t m_count;
};

// A rational is two 4-byte words, and a triple is three rationals in a row, at offsets 0, 8 and
// 16.
constexpr std::size_t kRationalBytes = 8, kTripleBytes = 24, kShortBytes = 2;

// The attribute lets the compiler check the arguments against the format. It sits on a separate
// declaration because GCC does not accept it in this place on a definition.
std::string TagPrinted(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string TagPrinted(const char *format, ...) {
    char buffer[192];
    va_list args;
    va_start(args, format);
    // A longer result is cut to 191 characters and still ends in a zero. A negative return means a
    // formatting error and gives an empty string.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buffer);
}

// A number made whole inside the integer range before it is converted.
int TagClampedInt(double v) {
    // NaN fails both comparisons below and would reach the cast, where converting it to int is
    // undefined.
    if (std::isnan(v)) return 0;
    // The limits are tested as doubles before the cast, since converting an out-of-range double is
    // undefined as well. A huge 1/x from a tiny exposure therefore becomes INT_MAX.
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// One entry of a value list; the text is a string literal, so nothing has to be freed.
struct TagName {
    int value;
    const char *text;
};

// The text of `value` in the list; `fallback` (may be empty) for one not listed.
std::string TagEnumerated(std::initializer_list<TagName> names, int value,
                          const char *fallback = "") {
    // The first match wins, so the order of the list matters only if a value were listed twice.
    for (const TagName &n : names)
        if (n.value == value) return n.text;
    return fallback;
}

// Looks up the whole flash value in a table of known combinations, not bit by bit. A combination
// without a row gives an empty string, and the tag then gets no row in the properties.
std::string FlashText(int value) {
    const char *fired = "Flash fired", *not_fired = "Flash did not fire";
    const char *compulsory = "compulsory flash mode", *automatic = "auto mode";
    const char *none = "return light not detected", *detected = "return light detected";
    const char *red_eye = "red-eye reduction mode";
    struct Row {
        int value;
        std::vector<const char *> parts;
    };
    // Built on the first call and kept. The rows hold the pointers from the locals above, which
    // stay valid because they point to string literals.
    static const Row rows[] = {
        {0x00, {not_fired}},
        {0x01, {fired}},
        {0x05, {"Strobe return light not detected"}},
        {0x07, {"Strobe return light detected"}},
        {0x09, {fired, compulsory}},
        {0x0D, {fired, compulsory, none}},
        {0x0F, {fired, compulsory, detected}},
        {0x10, {not_fired, compulsory}},
        {0x18, {not_fired, automatic}},
        {0x19, {fired, automatic}},
        {0x1D, {fired, automatic, none}},
        {0x1F, {fired, automatic, detected}},
        {0x20, {"No flash function"}},
        {0x41, {fired, red_eye}},
        {0x45, {fired, red_eye, none}},
        {0x47, {fired, red_eye, detected}},
        {0x49, {fired, compulsory, red_eye}},
        {0x4D, {fired, compulsory, red_eye, none}},
        {0x4F, {fired, compulsory, red_eye, detected}},
        {0x59, {fired, automatic, red_eye}},
        {0x5D, {fired, automatic, none, red_eye}},
        {0x5F, {fired, automatic, detected, red_eye}},
    };
    for (const Row &row : rows) {
        if (row.value != value) continue;
        std::string text;
        // Joins the parts with commas: 0x0D becomes "Flash fired, compulsory flash mode, return
        // light not detected".
        for (const char *part : row.parts)
            text += (text.empty() ? "" : ", ") + std::string(part);
        return text;
    }
    return {};
}

// The name of an enumerated short's value; false for a tag that is not enumerated.
bool EnumeratedName(int tag, int v, std::string &out) {
    // The return value says whether the tag is enumerated, not whether the value was found. A list
    // with a fallback shows that text for unlisted values; one without leaves `out` empty, which
    // drops the row.
    switch (tag) {
    case 30:
        out = TagEnumerated({{0, "Unidentified"},
                             {1, "Average"},
                             {2, "Center weighted average"},
                             {3, "Spot"},
                             {4, "Multi-spot"},
                             {5, "Pattern"},
                             {6, "Partial"}},
                            v, "Other");
        return true;
    case 31:
        out = TagEnumerated({{0, "Unidentified"},
                             {1, "Daylight"},
                             {2, "Fluorescent light"},
                             {3, "Tungsten lamp"},
                             {4, "Flash"},
                             {9, "Fine weather"},
                             {10, "Cloudy weather"},
                             {11, "Shade"},
                             {12, "Daylight fluorescent"},
                             {13, "Day white flourescent"},
                             {14, "Cool white flourescent"},
                             {15, "White flourescent"},
                             {17, "Standard light source A"},
                             {18, "Standard light source B"},
                             {19, "Standard light source C"},
                             {20, "D55"},
                             {21, "D65"},
                             {22, "D75"},
                             {23, "D50"},
                             {24, "ISO studio tungsten"}},
                            v, "Other light source");
        return true;
    case 32:
        out = FlashText(v);
        return true;
    case 160:
        out = TagEnumerated({{1, "MANUAL"},
                             {2, "Normal program"},
                             {3, "Aperture priority"},
                             {4, "Shutter priority"},
                             {5, "Creative program"},
                             {6, "Action program"},
                             {7, "Portrait mode"},
                             {8, "Landscape mode"}},
                            v, "Not defined");
        return true;
    case 171:
        out = TagEnumerated({{2, "One-chip color area sensor"},
                             {3, "Two-chip color area sensor"},
                             {4, "Three-chip color area sensor"},
                             {5, "Color sequential area sensor"},
                             {7, "Trilinear sensor"},
                             {8, "Color sequential sensor"}},
                            v, "Not defined");
        return true;
    case 172:
        out = TagEnumerated({{3, "Digital Camera"}}, v, "Not defined");
        return true;
    case 173:
        out = TagEnumerated({{1, "Directly photographed image"}}, v, "Not defined");
        return true;
    case 228:
        // Value 0 is not listed and gets its text from the fallback, as do unknown values. The
        // next two cases work the same way.
        out = TagEnumerated({{1, "Custom process"}}, v, "Normal process");
        return true;
    case 229:
        out = TagEnumerated({{2, "Auto bracket"}, {1, "Manual exposure"}}, v, "Auto exposure");
        return true;
    case 230:
        out = TagEnumerated({{1, "Manual white balance"}}, v, "Auto white balance");
        return true;
    case 233:
        // No fallback here, so a value such as 7 gives no text instead of a misleading name.
        out = TagEnumerated(
            {{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night scene"}}, v);
        return true;
    case 234:
        out = TagEnumerated({{0, "None"},
                             {1, "Low gain up"},
                             {2, "High gain up"},
                             {3, "Low gain down"},
                             {4, "High gain down"}},
                            v);
        return true;
    case 235:
    case 237:
        out = TagEnumerated({{0, "Normal"}, {1, "Soft"}, {2, "Hard"}}, v);
        return true;
    case 236:
        out = TagEnumerated({{0, "Normal"}, {1, "Low Saturation"}, {2, "High Saturation"}}, v);
        return true;
    case 239:
        out = TagEnumerated({{0, "Unknown"}, {1, "Macro"}, {2, "Close view"}, {3, "Distant view"}},
                            v);
        return true;
    case 244:
        // Any value other than 0 counts as applied, including the -1 that EnumeratedText passes
        // for missing bytes; that text is cleared there.
        out = v == 0 ? "No differential correction applied" : "Differential correction applied";
        return true;
    case 159:
        out = v == 1 ? "sRGB" : "Uncalibrated";
        return true;
    default:
        return false;
    }
}

// The text of an enumerated short, none without its bytes; false for another tag.
bool EnumeratedText(int tag, const TagValue &value, std::string &out) {
    // A short value still has to be claimed, or the tag would fall through to the text reading. So
    // -1, which no 16-bit value can equal, stands in for the missing bytes.
    if (!EnumeratedName(tag, value.Fits(kShortBytes) ? value.Short(0) : -1, out)) return false;
    // Removes the fallback that -1 may have produced, such as "Other", so that a value cut short
    // does not look like a real one.
    if (!value.Fits(kShortBytes)) out.clear();
    return true;
}

// Letters of the GPS references that are spelled out; empty for another letter or none.
bool LetterText(int tag, const TagValue &value, std::string &out) {
    // With no bytes the letter is zero, which is in none of the lists, so the tag is claimed with
    // empty text.
    const char letter = value.Fits(1) ? char(value.Byte(0)) : '\0';
    switch (tag) {
    // The groups must stay apart because letters change meaning between them: N is knots here but
    // north for tags 60 and 62, and M is miles here but magnetic for tags 55, 57 and 64.
    case 53:
    case 66:
        out = TagEnumerated({{'N', "Knots"}, {'K', "Kilometers"}, {'M', "Miles"}}, letter);
        return true;
    case 55:
    case 57:
    case 64:
        out = TagEnumerated({{'T', "True Direction"}, {'M', "Magnetic"}}, letter);
        return true;
    case 60:
    case 62:
        out = TagEnumerated({{'N', "North"}, {'S', "South"}, {'W', "West"}, {'E', "East"}}, letter);
        return true;
    default:
        return false;
    }
}

// Rationals shown as a bare number with two decimals. TagUnitOf supplies the unit for those that
// have one, so a tag added here may need an entry there too.
bool IsPlainRational(int tag) {
    switch (tag) {
    case 27:
    case 33:
    case 47:
    case 52:
    case 54:
    case 56:
    case 58:
    case 65:
    case 67:
    case 165:
    case 167:
    case 168:
        return true;
    default:
        return false;
    }
}

// The value of the rational and numeric layouts; false for a tag of another layout.
bool NumberText(int tag, const TagValue &v, std::string &out) {
    // The tags beyond the plain ones are also eight-byte rationals, but each has its own wording
    // or calculation below.
    const bool rational = IsPlainRational(tag) || tag == 24 || tag == 25 || tag == 26 ||
                          tag == 28 || tag == 29 || tag == 34 || tag == 35 || tag == 231;
    if (rational) {
        // Too few bytes still claim the tag, with `out` left empty, so the bytes are not tried as
        // text.
        if (!v.Fits(kRationalBytes)) return true;
        // These three may be negative: an exposure bias of -1 over 3 shows as "-0.33".
        const bool is_signed = tag == 24 || tag == 26 || tag == 27;
        const float value = v.Rational(0, is_signed);
        if (IsPlainRational(tag) || tag == 231) {
            // Tests the numerator itself, since the value is also 0 when the denominator is. 0/1
            // reads as not used, while 5/0 prints "0.00".
            if (tag == 231 && v.Word(0) == 0)
                out = "Digital zoom not used";
            else
                out = TagPrinted("%.2f", double(value));
        } else if (tag == 26) {
            // The numerator is checked before the value is used, because all bits set would
            // otherwise be read as -1 in this signed tag.
            out = v.Word(0) == 0xFFFFFFFF ? "Unknown" : TagPrinted("%.2f", double(value));
        } else if (tag == 29) {
            // Numerator 0 and all bits set are markers, not distances. The unit is part of the
            // format here and not in TagUnitOf, so that "Unknown" and "Infinity" do not get one.
            out = v.Word(0) == 0            ? "Unknown"
                  : v.Word(0) == 0xFFFFFFFF ? "Infinity"
                                            : TagPrinted("%.2f meters", double(value));
        } else if (tag == 34) {
            // An exposure of 0 has no reciprocal to show.
            if (value != 0)
                out = TagPrinted("1/%d second", TagClampedInt(1.0 / double(value) + 0.5));
        } else if (tag == 24) {
            // The value is an exponent of two: 7 gives 2^7 = 128 and "1/128 second". Adding 0.5
            // before the truncating conversion rounds to the nearest whole number.
            out = TagPrinted("1/%d second", TagClampedInt(std::pow(2.0, double(value)) + 0.5));
        } else if (tag == 25 || tag == 28) {
            // The value is an exponent of the square root of two: 4 gives 1.4142^4, about 4, shown
            // as "F:4.00".
            out = TagPrinted("F:%.2f", double(std::pow(1.4142f, value)));
        } else {
            // What remains is tag 35, which stores the f-number itself, so no power is taken.
            out = TagPrinted("F:%.2f", double(value));
        }
        return true;
    }
    switch (tag) {
    case 162:
    case 170:
    case 232:
        if (v.Fits(kShortBytes)) out = TagPrinted("%d", v.Short(0));
        return true;
    case 169:
        if (v.Fits(2 * kShortBytes)) out = TagPrinted("%d, %d", v.Short(0), v.Short(2));
        return true;
    case 227:
        // Four bytes give two numbers and six give three; the fourth needs a count of exactly
        // eight. For example, shorts 10, 20 and 30 show as "10, 20, 30".
        if (!v.Fits(2 * kShortBytes)) return true;
        out = TagPrinted("%d, %d", v.Short(0), v.Short(2));
        if (v.Count() >= 3 * kShortBytes) out += TagPrinted(", %d", v.Short(4));
        if (v.Count() == 4 * kShortBytes) out += TagPrinted(", %d", v.Short(6));
        return true;
    case 41:
        if (v.Fits(4)) out = TagPrinted("%d.%d.%d.%d", v.Byte(0), v.Byte(1), v.Byte(2), v.Byte(3));
        return true;
    case 43:
    case 45:
    case 61:
    case 63:
        // Each of the three rationals is divided out, rounded to a whole number and written over
        // 1: 40/1, 26/1 and 92/2 show as "40/1,26/1,46/1".
        if (v.Fits(kTripleBytes))
            out = TagPrinted("%.0f/1,%.0f/1,%.0f/1", double(v.Rational(0, false)),
                             double(v.Rational(8, false)), double(v.Rational(16, false)));
        return true;
    case 48:
        // Fractions are cut off and each part is padded to two digits, so 9, 5 and 7.8 show as
        // "09:05:07".
        if (v.Fits(kTripleBytes))
            out = TagPrinted("%.2d:%.2d:%.2d", TagClampedInt(v.Rational(0, false)),
                             TagClampedInt(v.Rational(8, false)),
                             TagClampedInt(v.Rational(16, false)));
        return true;
    case 46:
        if (v.Fits(1)) out = v.Byte(0) == 0 ? "Sea level" : "Sea level reference (neg. value)";
        return true;
    default:
        return false;
    }
}

// The leading space is part of the unit, as the result is appended straight to the number.
const char *TagUnitOf(int tag) {
    switch (tag) {
    case 47:
        return " meters";
    case 33:
    case 232:
        return " mm";
    case 165:
        return " bpcs";
    case 167:
    case 168:
        return " dpi";
    default:
        return "";
    }
}

// A fixed list in place of std::isspace, which depends on the locale and is undefined for negative
// char values such as bytes of multi-byte text.
bool IsTagWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Gives an empty string for a number outside the table, so callers can append the result without a
// null check. The pointer refers to a literal and must not be freed.
const char *ImageTagLabel(int tag) {
    return tag >= 0 && tag < ImagingKit::KIT_COMMENT_TYPES ? kImageTagLabels[tag] : "";
}

// Replaces `text` with the readable value; it stays empty when the tag has nothing to show.
// `value` may be null, which reads as no bytes.
void FormatImageTagValue(std::string &text, int tag, const std::uint8_t *value, std::size_t count) {
    text.clear();
    const TagValue v(value, count);
    // These tags are left without text on purpose, since otherwise they would reach the plain text
    // reading at the end.
    if (tag == 36 || tag == 163 || tag == 166 || tag == 174) return;
    // The work is done inside the condition: each formatter fills `text` and returns true if the
    // tag is its own, so the branch has nothing left to do. A claimed tag with empty text also
    // stops here.
    if (NumberText(tag, v, text) || EnumeratedText(tag, v, text) || LetterText(tag, v, text)) {
    } else if (tag == 37) {
        // The character code's eight bytes come first.
        if (v.Fits(8)) text = v.Text(8);
        CleanPropertyText(text);
    } else {
        text = v.Text();
        // In this range the byte 0x01 separates entries, so "a\x01b" becomes "a,b". It is replaced
        // before the text is cleaned.
        if (tag >= 181 && tag <= 226)
            for (char &c : text)
                if (c == '\x01') c = ',';
        CleanPropertyText(text);
    }
    // The unit goes on last and only behind a value: 50/1 for tag 33 gives "50.00 mm", while a
    // value cut short stays empty and does not become a lone " mm".
    if (!text.empty()) text += TagUnitOf(tag);
}

// Appends to `text` and leaves what is already there. Each tag takes two calls of `read`: one with
// a null buffer for the size, one for the bytes.
void AppendImageTagRows(std::string &text, const ImageTagReader &read) {
    bool heading = false;
    std::vector<std::uint8_t> buffer;
    std::string value;
    for (int tag = 0; tag < ImagingKit::KIT_COMMENT_TYPES; ++tag) {
        const int size = read(tag, nullptr, 0);
        // This code speaks for the whole image, so the loop ends, whereas another size of 0 or
        // less skips just the one tag.
        if (size == ImagingKit::KIT_NO_COMMENTS) return;
        if (size <= 0) continue;
        // One zero byte more ends a text value.
        buffer.assign(std::size_t(size) + 1, 0);
        read(tag, buffer.data(), std::size_t(size));
        FormatImageTagValue(value, tag, buffer.data(), std::size_t(size));
        if (value.empty()) continue;
        std::size_t first = 0, last = value.size();
        while (first < last && IsTagWhiteSpace(value[first]))
            ++first;
        while (last > first && IsTagWhiteSpace(value[last - 1]))
            --last;
        // A value of nothing but white space becomes a single space, so its row is still shown; a
        // value that was empty from the start has been skipped above.
        value = first == last ? std::string(" ") : value.substr(first, last - first);
        // A tab after each line break indents the following lines: "a\nb" becomes "a\n\tb". The
        // search goes on behind the inserted tab, so consecutive breaks are each handled once.
        for (std::size_t at = value.find('\n'); at != std::string::npos;
             at = value.find('\n', at + 2))
            value.insert(at + 1, 1, '\t');
        // The heading waits for the first value that is shown, so an image without usable tags
        // adds no empty section.
        if (!heading) {
            text += PROPERTY_SECTION_START;
            text += "Image tags";
            text += PROPERTY_SECTION_END;
            heading = true;
        }
        text += PROPERTY_NAME_START;
        text += ImageTagLabel(tag);
        text += ":";
        text += PROPERTY_NAME_END;
        text += PROPERTY_VALUE_START;
        text += value;
        text += PROPERTY_VALUE_END;
    }
}

// The lambda holds `source` by reference, which is fine because AppendImageTagRows uses the reader
// only while it runs.
void AppendImageTagSection(std::string &text, const KitCommentSource &source) {
    AppendImageTagRows(text, [&source](int tag, std::uint8_t *buffer, std::size_t size) {
        return ImagingKit::ReadComment(source, tag, buffer, size);
    });
}
