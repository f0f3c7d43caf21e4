// MP3 files read for the browser: a frame walk through a buffered reader and the ID3v1 tag.
#include "browser/tags/mp3_info.h"

#include "browser/tags/property_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kId3Size = 128;
// A search for the next frame header gives up after this many positions.
constexpr int kHeaderSearchLimit = 10001;

// A file read through one 64 KB window, so that the walk's small reads cost no system call each.
class BufferedFile {
public:
    // The size stays 0 for anything but a regular file. Such a source still counts as open, but
    // Read then returns 0 at every offset, so neither frames nor a tag are found in it.
    explicit BufferedFile(const std::string &path) : m_fd(::open(path.c_str(), O_RDONLY)) {
        struct stat facts {};
        if (m_fd >= 0 && ::fstat(m_fd, &facts) == 0 && S_ISREG(facts.st_mode))
            m_size = std::uint64_t(facts.st_size);
    }
    ~BufferedFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // The object owns its descriptor and closes it on destruction; a copy would close the same
    // descriptor a second time.
    BufferedFile(const BufferedFile &) = delete;
    BufferedFile &operator=(const BufferedFile &) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::uint64_t Size() const { return m_size; }
    // How many of the `count` bytes at `offset` were read.
    std::size_t Read(std::uint64_t offset, unsigned char *out, std::size_t count) {
        // From here on `offset` lies inside the file, so a refill is never tried past its end.
        if (offset >= m_size) return 0;
        // The window is reloaded unless it holds the whole request, and it then starts exactly at
        // `offset`. With bytes 0 to 65535 loaded, four bytes at 65534 straddle the end, so the
        // window moves to 65534 instead of the result being pieced together.
        if (offset < m_start || offset + count > m_start + m_filled) {
            const ssize_t got = ::pread(m_fd, m_buffer.data(), m_buffer.size(), off_t(offset));
            m_start = offset;
            // A failed read returns -1, which would become a huge count if converted; it is stored
            // as an empty window, and the caller gets 0 bytes.
            m_filled = got > 0 ? std::size_t(got) : 0;
        }
        const std::size_t at = std::size_t(offset - m_start);
        // The comparison comes first because the subtraction is unsigned. The result is short near
        // the end of the file, and one call never gives more than the window's 65536 bytes; the
        // callers here ask for 4 or 128.
        const std::size_t n = at < m_filled ? std::min(count, m_filled - at) : 0;
        std::memcpy(out, m_buffer.data() + at, n);
        return n;
    }

private:
    int m_fd;
    std::uint64_t m_size = 0;
    std::array<unsigned char, 65536> m_buffer{};
    // File offset of m_buffer[0]. Only the first m_filled bytes of the buffer are valid, and
    // starting with m_filled at 0 makes the first read load the window.
    std::uint64_t m_start = 0;
    std::size_t m_filled = 0;
};

// Offers the same Size and Read as BufferedFile, so that the templates ReadFrom and WalkFrames
// work on either. It only borrows the bytes: the caller must keep them alive while it is in use.
class MemoryBytes {
public:
    MemoryBytes(const unsigned char *bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}
    std::uint64_t Size() const { return m_size; }
    std::size_t Read(std::uint64_t offset, unsigned char *out, std::size_t count) {
        if (offset >= m_size) return 0;
        const std::size_t n = std::min<std::uint64_t>(count, m_size - offset);
        std::memcpy(out, m_bytes + offset, n);
        return n;
    }

private:
    const unsigned char *m_bytes;
    std::size_t m_size;
};

// kbit/s by bit-rate index: MPEG-1 layers I to III, then MPEG-2 and 2.5 layer I, layers II and
// III; index 0 is free format, 15 is not allowed.
constexpr int kBitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
};

// Takes the decoded version and layer, not the raw header bits; version 3 is MPEG-1. BitRate(3, 3,
// 9) reads row 2 and gives 128, while BitRate(2, 3, 8) reads row 4 and gives 64. The result is -1
// for index 15 and 0 where no rate is known.
int BitRate(int version, int layer, int index) {
    // The reserved layer has no row; without this check, version 3 would look up row -1.
    if (layer == 0) return 0;
    if (version == 3) return kBitRates[layer - 1][index];
    return kBitRates[layer == 1 ? 3 : 4][index];
}

// Hz by sample-rate index 0 to 2, for version codes 1 (MPEG-2.5), 2 and 3; 0 for the reserved.
int SampleRate(int version, int index) {
    constexpr int kRates[3][3] = {
        {11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    // Turns away the reserved version 0, which would select row -1, and the reserved index 3,
    // which lies past the end of a row.
    if (version < 1 || index > 2) return 0;
    return kRates[version - 1][index];
}

// Tag fields have a fixed width and need not end in a zero, so the text runs to the first zero or
// to the full width. Thirty filled bytes give thirty characters, and nothing of the next field is
// read.
std::string TagText(const unsigned char *field, std::size_t width) {
    const void *zero = std::memchr(field, 0, width);
    const std::size_t n =
        zero ? std::size_t(static_cast<const unsigned char *>(zero) - field) : width;
    return std::string(reinterpret_cast<const char *>(field), n);
}

// Drops leading blanks, and drops the whole entry when nothing else is left. GetPropertyText
// relies on this: it passes empty text for an unknown genre or a missing title and gets no row for
// it.
void AddPropertyEntry(const std::string &name, const std::string &value, std::string &text) {
    const std::size_t first = value.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return;
    text += std::string(PROPERTY_NAME_START) + name + ": " + PROPERTY_NAME_END;
    text += PROPERTY_VALUE_START + value.substr(first) + PROPERTY_VALUE_END;
}

const char *YesNo(bool yes) {
    return yes ? "Yes" : "No";
}

} // namespace

void CMP3Info::Reset() {
    m_fileName.clear();
    m_flags = 0;
    m_artist.clear();
    m_title.clear();
    m_album.clear();
    m_comment.clear();
    m_year.clear();
    m_track = 0;
    // A number outside the genre table, so that GenreName gives no text when there is no tag. Zero
    // would show as "Blues".
    m_genre = 255;
    m_frameCount = 0;
    m_duration = 0;
    m_version = m_layer = m_protection = m_bitRate = m_sampleRate = 0;
    m_channelMode = m_emphasis = m_copyright = m_original = 0;
}

// False means only that the file could not be opened. A file with neither frames nor a tag still
// gives true, with m_flags left at 0. The reset comes first, so one object can read several files
// without carrying values over.
bool CMP3Info::Read(const std::string &fileName, bool scan) {
    Reset();
    BufferedFile file(fileName);
    if (!file.IsOpen()) return false;
    ReadFrom(file, scan);
    m_fileName = fileName;
    return true;
}

// Same reading from memory; m_fileName stays empty. The bytes are needed only until the call
// returns.
void CMP3Info::ReadBytes(const unsigned char *bytes, std::size_t size, bool scan) {
    Reset();
    MemoryBytes source(bytes, size);
    ReadFrom(source, scan);
}

template <class Source> void CMP3Info::ReadFrom(Source &source, bool scan) {
    // The walk visits every frame and is the costly part; without it the frame count, duration and
    // header fields keep their reset values.
    if (scan) WalkFrames(source);
    // Keeps the unsigned subtraction below from wrapping for a source shorter than a tag.
    if (source.Size() < kId3Size) return;
    unsigned char tag[kId3Size];
    // The full-length read must be tested before the comparison, since `tag` holds nothing defined
    // until it has been filled.
    if (source.Read(source.Size() - kId3Size, tag, kId3Size) == kId3Size &&
        std::memcmp(tag, "TAG", 3) == 0)
        ReadTag(tag);
}

template <class Source> void CMP3Info::WalkFrames(Source &source) {
    // `position` is where the next header is looked for, and `skip` is what remains of the last
    // frame after its four header bytes, 0 on the first round.
    std::uint64_t position = 0, skip = 0, bitRateSum = 0;
    // Bits of the frames by bit-rate index: the duration is then one division per rate, so a
    // constant rate gives exactly frames x length x 8 / rate.
    std::array<std::uint64_t, 16> bitsByRate{};
    for (;;) {
        position += skip;
        std::uint32_t header = 0;
        bool found = false;
        // Moves on one byte at a time until a header turns up, which passes over other data before
        // the first frame or between frames. The count starts afresh for each frame, so the limit
        // is on one gap and not on the whole file.
        for (int tries = 0; tries < kHeaderSearchLimit && !found; ++tries) {
            unsigned char b[4];
            // Fewer than four bytes left is the normal end of the walk.
            if (source.Read(position, b, 4) != 4) break;
            header = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                     std::uint32_t(b[2]) << 8 | b[3];
            // A header starts with eleven set bits, so FF FB 90 00 passes and FF 1B 90 00 does
            // not.
            found = (header & 0xFFE00000u) == 0xFFE00000u;
            if (!found) ++position;
        }
        if (!found) break;
        position += 4;
        // Version, layer and protection are taken from the first header and kept: later frames are
        // decoded with them, whatever their own bits say. For FF FB 90 00 the version bits 3 give
        // 3, MPEG-1, and the layer bits 1 give layer 3.
        if (m_frameCount == 0) {
            constexpr int kVersions[4] = {1, 0, 2, 3};
            constexpr int kLayers[4] = {0, 3, 2, 1};
            m_version = kVersions[header >> 19 & 3];
            m_layer = kLayers[header >> 17 & 3];
            m_protection = int(header >> 16 & 1);
        }
        const int rateIndex = int(header >> 12 & 15);
        const int bitRate = BitRate(m_version, m_layer, rateIndex);
        // A frame of the forbidden index has no length to go on by.
        if (bitRate < 0) break;
        const int sampleRate = SampleRate(m_version, int(header >> 10 & 3));
        // A reserved sample-rate index yields 0, and the rate of the frame before is then kept.
        if (sampleRate) m_sampleRate = sampleRate;
        // No usable rate has been seen yet, and the length below divides by it. The reserved
        // version always ends here, before a frame is counted.
        if (m_sampleRate == 0) break;
        // These four are overwritten by each frame, so the values reported are those of the last
        // one counted.
        m_channelMode = int(header >> 6 & 3);
        m_copyright = int(header >> 3 & 1);
        m_original = int(header >> 2 & 1);
        m_emphasis = int(header & 3);
        const std::int64_t padding = header >> 9 & 1;
        const std::int64_t rate = bitRate, hz = m_sampleRate;
        std::int64_t length;
        if (m_layer == 1)
            length = (12000 * rate / hz + padding) * 4;
        else if (m_layer == 3 && m_version != 3)
            length = 72000 * rate / hz + padding;
        else
            length = 144000 * rate / hz + padding;
        ++m_frameCount;
        // A free-format frame has rate 0: it is counted, but adds nothing to the sum or to the
        // duration.
        if (bitRate > 0) {
            bitRateSum += std::uint64_t(bitRate);
            bitsByRate[std::size_t(rateIndex)] += std::uint64_t(length) * 8;
        }
        // The header has already been passed, so a 417-byte frame leaves 413 to skip. Where the
        // length is no more than the header, the search goes on right behind it, and the walk
        // still advances by four bytes.
        skip = length > 4 ? std::uint64_t(length - 4) : 0;
    }
    if (m_frameCount == 0) return;
    m_flags |= HAS_FRAMES;
    // The plain average over the frames, rounded down: 128, 128 and 160 give 416 / 3 = 138.
    m_bitRate = int(bitRateSum / m_frameCount);
    double seconds = 0;
    // Index 0 and 15 are left out because they have no positive rate to divide by, and no bits
    // were ever stored for them.
    for (int index = 1; index < 15; ++index)
        if (bitsByRate[std::size_t(index)])
            seconds += double(bitsByRate[std::size_t(index)]) /
                       (double(BitRate(m_version, m_layer, index)) * 1000);
    // Cut to whole seconds. A thousand frames of 417 bytes at 128 kbit/s are 3336000 bits, or
    // 26.06 seconds, and give 26.
    m_duration = int(seconds);
}

// Expects the full 128 bytes, already checked for "TAG". The fields follow each other without
// gaps: 3 + 30 = 33, 63, 93, then 4 bytes of year up to 97, the comment up to 127 and the genre in
// the last byte.
void CMP3Info::ReadTag(const unsigned char *tag) {
    m_title = TagText(tag + 3, 30);
    m_artist = TagText(tag + 33, 30);
    m_album = TagText(tag + 63, 30);
    m_year = TagText(tag + 93, 4);
    // A zero here marks the layout that gives up the last two comment bytes for a track number. A
    // short comment padded with zeros looks the same, but its byte 126 is 0 too, and
    // GetPropertyText shows no track 0. Any other value means that the comment uses all 30 bytes.
    if (tag[125] == 0) {
        m_comment = TagText(tag + 97, 28);
        m_track = tag[126];
    } else {
        m_comment = TagText(tag + 97, 30);
    }
    m_genre = tag[127];
    m_flags |= HAS_TAG;
}

std::string CMP3Info::GenreName(int genre) {
    // The position is the genre number stored in the tag, from 0 "Blues" to 147 "SynthPop", so
    // entries must not be sorted, removed or inserted in the middle.
    static const char *const kGenres[] = {"Blues",
                                          "Classic Rock",
                                          "Country",
                                          "Dance",
                                          "Disco",
                                          "Funk",
                                          "Grunge",
                                          "Hip-Hop",
                                          "Jazz",
                                          "Metal",
                                          "New Age",
                                          "Oldies",
                                          "Other",
                                          "Pop",
                                          "R&B",
                                          "Rap",
                                          "Reggae",
                                          "Rock",
                                          "Techno",
                                          "Industrial",
                                          "Alternative",
                                          "Ska",
                                          "Death Metal",
                                          "Pranks",
                                          "Soundtrack",
                                          "Euro-Techno",
                                          "Ambient",
                                          "Trip Hop",
                                          "Vocal",
                                          "Jazz Funk",
                                          "Fusion",
                                          "Trance",
                                          "Classical",
                                          "Instrumental",
                                          "Acid",
                                          "House",
                                          "Game",
                                          "Sound Clip",
                                          "Gospel",
                                          "Noise",
                                          "Alternative Rock",
                                          "Bass",
                                          "Soul",
                                          "Punk",
                                          "Space",
                                          "Meditative",
                                          "Instrumental Pop",
                                          "Instrumental Rock",
                                          "Ethnic",
                                          "Gothic",
                                          "Darkwave",
                                          "Techno-Industrial",
                                          "Electronic",
                                          "Pop Folk",
                                          "Eurodance",
                                          "Dream",
                                          "Southern Rock",
                                          "Comedy",
                                          "Cult",
                                          "Gangsta",
                                          "Top 40",
                                          "Christian Rap",
                                          "Pop Funk",
                                          "Jungle",
                                          "Native American",
                                          "Cabaret",
                                          "New Wave",
                                          "Psychadelic",
                                          "Rave",
                                          "ShowTunes",
                                          "Trailer",
                                          "Lo-Fi",
                                          "Tribal",
                                          "Acid Punk",
                                          "Acid Jazz",
                                          "Polka",
                                          "Retro",
                                          "Musical",
                                          "Rock & Roll",
                                          "Hard Rock",
                                          "Folk",
                                          "Folk Rock",
                                          "National Folk",
                                          "Swing",
                                          "Fast Fusion",
                                          "Bebob",
                                          "Latin",
                                          "Revival",
                                          "Celtic",
                                          "Bluegrass",
                                          "Avantgarde",
                                          "Gothic Rock",
                                          "Progressive Rock",
                                          "Psychedelic Rock",
                                          "Symphonic Rock",
                                          "Slow Rock",
                                          "Big Band",
                                          "Chorus",
                                          "Easy Listening",
                                          "Acoustic",
                                          "Humour",
                                          "Speech",
                                          "Chanson",
                                          "Opera",
                                          "Chamber Music",
                                          "Sonata",
                                          "Symphony",
                                          "Booty Bass",
                                          "Primus",
                                          "Porn Groove",
                                          "Satire",
                                          "Slow Jam",
                                          "Club",
                                          "Tango",
                                          "Samba",
                                          "Folklore",
                                          "Ballad",
                                          "Power Ballad",
                                          "Rhytmic Soul",
                                          "Freestyle",
                                          "Duet",
                                          "Punk Rock",
                                          "Drum Solo",
                                          "A Capella",
                                          "Euro House",
                                          "Dance Hall",
                                          "Goa",
                                          "Drum & Bass",
                                          "Club House",
                                          "Hardcore",
                                          "Terror",
                                          "Indie",
                                          "BritPop",
                                          "Negerpunk",
                                          "Polsk Punk",
                                          "Beat",
                                          "Christian Gangsta Rap",
                                          "Heavy Metal",
                                          "Black Metal",
                                          "Crossover",
                                          "Contemporary Christian",
                                          "Christian Rock",
                                          "Merengue",
                                          "Salsa",
                                          "Trash Metal",
                                          "Anime",
                                          "JPop",
                                          "SynthPop"};
    // Catches a lost comma, which would silently join two neighbouring names and shift all the
    // numbers after them.
    static_assert(std::size(kGenres) == 148);
    // The tag's byte can be anything up to 255, so 148 and above give an empty name, as does the
    // 255 set by Reset.
    if (genre < 0 || genre >= int(std::size(kGenres))) return {};
    return kGenres[genre];
}

// Minutes are not split into hours: 185 gives "3:05" and 3725 gives "62:05".
std::string CMP3Info::FormatMinutesSeconds(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string CMP3FileInfo::GetPropertyText() {
    std::string text;
    // The full walk is asked for, since most of the rows below come from the frame headers.
    if (!Read(m_path, true)) return text;
    AddPropertyEntry("Title", GetTitle(), text);
    AddPropertyEntry("Artist", GetArtist(), text);
    AddPropertyEntry("Comment", GetComment(), text);
    AddPropertyEntry("Year", GetYear(), text);
    // Track 0 means that the tag names no track.
    if (GetTrack() > 0) AddPropertyEntry("Track", std::to_string(GetTrack()), text);
    AddPropertyEntry("Genre", GenreName(GetGenre()), text);
    AddPropertyEntry("Number of Frames", std::to_string(GetFrameCount()), text);
    AddPropertyEntry("Duration", FormatMinutesSeconds(GetDuration()), text);
    // Indexed by the decoded version code, not by the header bits: 1 is MPEG-2.5, 2 is MPEG-2 and
    // 3 is MPEG-1. Version 3 with layer 3 reads "1.0 Layer  3".
    static const char *const kTypes[4] = {"", "2.5", "2.0", "1.0"};
    if (GetVersion() > 0) {
        std::string type = kTypes[GetVersion()];
        if (GetLayer() > 0) type += " Layer  " + std::to_string(GetLayer());
        AddPropertyEntry("MPEG Type", type, text);
    }
    // The header bit works the other way round: 0 says that a checksum follows the header.
    AddPropertyEntry("CRC", YesNo(GetProtection() == 0), text);
    AddPropertyEntry("Bitrate", std::to_string(GetBitRate()) + " kbps", text);
    AddPropertyEntry("Sample Rate", std::to_string(GetSampleRate()) + " Hz", text);
    static const char *const kModes[4] = {"Stereo", "Joint Stereo", "Dual Channel",
                                          "Single Channel"};
    AddPropertyEntry("Channel Mode", kModes[GetChannelMode() & 3], text);
    // Value 2 is reserved; its empty text makes AddPropertyEntry leave the row out.
    static const char *const kEmphases[4] = {"None", "50/15 ms", "", "CCIT J.17"};
    AddPropertyEntry("Emphasis", kEmphases[GetEmphasis() & 3], text);
    AddPropertyEntry("Copyright", YesNo(GetCopyright()), text);
    AddPropertyEntry("Original", YesNo(GetOriginal()), text);
    return text;
}

std::string CMP3FileInfo::GetToolTipText() {
    std::string text;
    // Without the walk, only the last 128 bytes matter, so title and artist are all there is to
    // show; a file without a tag gives an empty text.
    if (!Read(m_path, false)) return text;
    if (!GetTitle().empty()) text += "Title: " + GetTitle() + "\n";
    if (!GetArtist().empty()) text += "Artist: " + GetArtist() + "\n";
    return text;
}
