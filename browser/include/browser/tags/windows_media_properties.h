// The "Media Properties" rows of a Windows Media file: its attributes, the quality and codec of
// its streams and whether it is protected, read through the media-factory library Klenvi,
// which is loaded from the program's folder on the first read and freed when the browser's
// settings object goes. Without the library every read fails and no rows are written.
#pragma once

#include "platform/base/result_codes.h"

#include <cstdint>
#include <string>

class KlenviMetadataEditor;
class KlenviReader;
class KlenviHeaderInfo;

bool LoadWindowsMediaPropertiesLibrary();
void FreeWindowsMediaPropertiesLibrary();
// The library's two factories, looked up by name on each call; -1 without the library.
HRESULT CreateMetadataEditor(KlenviMetadataEditor **editor);
HRESULT CreateMediaReader(void *certificate, std::uint32_t rights, KlenviReader **reader);

class WindowsMediaProperties {
public:
    WindowsMediaProperties() = default;
    WindowsMediaProperties(const WindowsMediaProperties &) = delete;
    WindowsMediaProperties &operator=(const WindowsMediaProperties &) = delete;
    ~WindowsMediaProperties();

    // 0 with the rows in `text`; else the code of the step that failed, `text` unchanged.
    HRESULT GetProperties(const std::string &path, std::string &text);

private:
    HRESULT ReadProtection();
    HRESULT ReadWithReader();
    HRESULT ReadStreams();
    void AddTextAttribute(KlenviHeaderInfo &header, const char *attribute, const char *entry);

    KlenviReader *m_reader = nullptr;
    KlenviMetadataEditor *m_editor = nullptr;
    std::string m_fileName;
    std::uint32_t m_protected = 0;
    std::string m_text;
};
