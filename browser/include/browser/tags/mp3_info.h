// What the media browser shows of an MP3 file: its ID3 version 1 tag and, from a walk over its
// MPEG audio frames, the stream's version, layer, rates, mode, flags, frame count and duration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CMP3Info {
public:
    // Bits of the flags.
    enum : std::uint32_t { HAS_TAG = 0x1, HAS_FRAMES = 0x2 };

    CMP3Info() { Reset(); }
    virtual ~CMP3Info() = default;

    void Reset();
    // False when the file cannot be opened, whatever else; `scan` walks the frames too.
    bool Read(const std::string &fileName, bool scan);

    const std::string &GetFileName() const { return m_fileName; }
    std::uint32_t GetFlags() const { return m_flags; }
    const std::string &GetArtist() const { return m_artist; }
    const std::string &GetTitle() const { return m_title; }
    const std::string &GetAlbum() const { return m_album; }
    const std::string &GetComment() const { return m_comment; }
    const std::string &GetYear() const { return m_year; }
    int GetTrack() const { return m_track; }
    int GetGenre() const { return m_genre; }
    std::uint32_t GetFrameCount() const { return m_frameCount; }
    int GetDuration() const { return m_duration; }
    int GetVersion() const { return m_version; }
    int GetLayer() const { return m_layer; }
    int GetProtection() const { return m_protection; }
    int GetBitRate() const { return m_bitRate; }
    int GetSampleRate() const { return m_sampleRate; }
    int GetChannelMode() const { return m_channelMode; }
    int GetEmphasis() const { return m_emphasis; }
    int GetCopyright() const { return m_copyright; }
    int GetOriginal() const { return m_original; }

    // The ID3 genre's name; empty past the list (255 means none).
    static std::string GenreName(int genre);
    // "%d:%02d" of whole minutes, not limited, and seconds.
    static std::string FormatMinutesSeconds(int seconds);

    // The walk and the tag over bytes already in memory, for the fuzz target.
    void ReadBytes(const unsigned char *bytes, std::size_t size, bool scan);

private:
    template <class Source> void ReadFrom(Source &source, bool scan);
    template <class Source> void WalkFrames(Source &source);
    void ReadTag(const unsigned char *tag);

    std::string m_fileName;
    std::uint32_t m_flags;
    std::string m_artist, m_title, m_album, m_comment, m_year;
    int m_track, m_genre;
    std::uint32_t m_frameCount;
    int m_duration;
    int m_version, m_layer, m_protection, m_bitRate, m_sampleRate;
    int m_channelMode, m_emphasis, m_copyright, m_original;
};

// An MP3 file's two texts: the rows of its "MP3 Properties" section and its tool-tip lines;
// both empty when the file cannot be opened.
class CMP3FileInfo : public CMP3Info {
public:
    explicit CMP3FileInfo(std::string path) : m_path(std::move(path)) {}
    std::string GetPropertyText();
    std::string GetToolTipText();

private:
    std::string m_path;
};
