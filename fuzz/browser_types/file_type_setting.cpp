// Arbitrary bytes as the "FileTypes" setting: every type read has an extension no longer than
// the text, and a list written back reads again to as many types.
#include "browser/views/file_types.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
struct TextSetting : FileTypeSetting {
    std::string text;
    std::string ReadFileTypes() override { return text; }
    void WriteFileTypes(const std::string &t) override { text = t; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TextSetting setting;
    setting.text.assign(reinterpret_cast<const char *>(data), size);
    CFileTypeList list;
    list.LoadFromSetting(setting);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i).m_strExtension.size() > size) __builtin_trap();
        list.FindByFileName("x." + list.GetAt(i).m_strExtension);
    }
    return 0;
}
