// Klenvi as the browser binds it: loaded by path, its factories by name and by ordinal, and
// the ASF header reader under its objects over well-formed and broken headers.
#include "wmfactory/asf_header.h"
#include "wmfactory/klenvi.h"

#include "platform/base/program_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes &bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

Bytes Object(const Bytes &guid, const Bytes &body) {
    Bytes object = guid;
    Put(object, 24 + body.size(), 8);
    object.insert(object.end(), body.begin(), body.end());
    return object;
}

Bytes Header(const std::vector<Bytes> &objects) {
    Bytes header = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                    0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    std::size_t size = 30;
    for (const Bytes &object : objects)
        size += object.size();
    Put(header, size, 8);
    Put(header, objects.size(), 4);
    header.push_back(1);
    header.push_back(2);
    for (const Bytes &object : objects)
        header.insert(header.end(), object.begin(), object.end());
    return header;
}

const Bytes kContentDescription = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                   0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const Bytes kHeaderExtension = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
const Bytes kAdvancedEncryption = {0x33, 0x85, 0x05, 0x43, 0x81, 0x69, 0xE6, 0x49,
                                   0x9B, 0x74, 0xAD, 0x12, 0xCB, 0x86, 0xD5, 0x8C};

// A content description of only a title.
Bytes Title(const std::u16string &title) {
    Bytes body;
    Put(body, (title.size() + 1) * 2, 2);
    for (int i = 0; i < 4; ++i)
        Put(body, 0, 2);
    for (char16_t unit : title)
        Put(body, unit, 2);
    Put(body, 0, 2);
    return Object(kContentDescription, body);
}

} // namespace

TEST(Klenvi, FactoriesResolveByNameAndByOrdinal) {
    void *library = ::dlopen((program_folder() + "/libKlenvi.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    void *editor = ::dlsym(library, "CreateEditor");
    void *reader = ::dlsym(library, "CreateReader");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(reader, nullptr);
    using Table = const OrdinalExport *(*)(std::uint32_t *);
    const auto table = reinterpret_cast<Table>(::dlsym(library, "Klenvi_ordinal_table"));
    ASSERT_NE(table, nullptr);
    std::uint32_t count = 0;
    const OrdinalExport *exports = table(&count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(exports[0].ordinal, 1u);
    EXPECT_STREQ(exports[0].name, "CreateEditor");
    EXPECT_EQ(exports[0].function, editor);
    EXPECT_EQ(exports[1].ordinal, 2u);
    EXPECT_STREQ(exports[1].name, "CreateReader");
    EXPECT_EQ(exports[1].function, reader);

    KlenviReader *made = nullptr;
    ASSERT_EQ(reinterpret_cast<KlenviCreateReader>(reader)(nullptr, 0, &made), S_OK);
    ASSERT_NE(made, nullptr);
    std::uint32_t streams = 7;
    EXPECT_EQ(made->GetStreamCount(&streams), KLENVI_E_NOT_OPEN) << "nothing opened yet";
    EXPECT_EQ(made->Open("/nonexistent/file.wma"), KLENVI_E_FILE_OPEN);
    made->Release();
    ::dlclose(library);
}

TEST(Klenvi, HeadersAreTakenApartWithEveryLengthChecked) {
    asf::Header header;
    const Bytes plain = Header({Title(u"Song")});
    ASSERT_TRUE(asf::ParseHeader(plain.data(), plain.size(), header));
    ASSERT_EQ(header.attributes.size(), 1u);
    EXPECT_EQ(header.attributes[0].name, u"Title");
    EXPECT_EQ(header.attributes[0].value.size(), 10u) << "four units and the zero";
    EXPECT_FALSE(header.encrypted);

    // Encryption inside the header extension counts too.
    Bytes extension(18, 0);
    const Bytes inner = Object(kAdvancedEncryption, {});
    Put(extension, inner.size(), 4);
    extension.insert(extension.end(), inner.begin(), inner.end());
    const Bytes locked = Header({Object(kHeaderExtension, extension)});
    ASSERT_TRUE(asf::ParseHeader(locked.data(), locked.size(), header));
    EXPECT_TRUE(header.encrypted);

    // Every cut and every size that points outside fails, and nothing is read past the end.
    for (std::size_t cut = 0; cut < plain.size(); ++cut) {
        const Bytes part(plain.begin(), plain.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(asf::ParseHeader(part.data(), part.size(), header)) << cut;
    }
    Bytes oversized = plain;
    oversized[30 + 16] = 0xFF; // the title object claims more than the header holds
    EXPECT_FALSE(asf::ParseHeader(oversized.data(), oversized.size(), header));
    Bytes long_text = plain;
    long_text[30 + 24] = 200; // a title longer than its object
    EXPECT_FALSE(asf::ParseHeader(long_text.data(), long_text.size(), header));
    Bytes tiny = plain;
    tiny[30 + 16] = 10; // an object smaller than its own head
    EXPECT_FALSE(asf::ParseHeader(tiny.data(), tiny.size(), header));
}
