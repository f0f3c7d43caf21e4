#include "dataio/io_file.h"
#include "dataio/mero_create_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

std::string temp_path(const char *leaf) {
    return (std::filesystem::temp_directory_path() /
            (std::string("dataio_") + std::to_string(getpid()) + leaf))
        .string();
}

} // namespace

TEST(MeroCreateIO, CreationKinds) {
    const std::string path = temp_path("_kinds");
    std::remove(path.c_str());
    const auto rw = kGenericRead | kGenericWrite;
    EXPECT_EQ(MeroCreateIO(path.c_str(), rw, 0, 2, 0), nullptr); // missing file
    std::unique_ptr<CIOParent> s(MeroCreateIO(path.c_str(), rw, 0, 1, 0));
    ASSERT_NE(s, nullptr);
    std::uint32_t n = 0;
    EXPECT_TRUE(s->Write("abcdef", 6, &n));
    EXPECT_EQ(n, 6u);
    s.reset();
    EXPECT_EQ(MeroCreateIO(path.c_str(), rw, 0, 1, 0), nullptr); // exists
    s.reset(MeroCreateIO(path.c_str(), rw, 0, 2, 0));
    ASSERT_NE(s, nullptr);
    std::uint64_t size = 0;
    EXPECT_TRUE(s->GetSize(&size));
    EXPECT_EQ(size, 6u);
    s.reset(MeroCreateIO(path.c_str(), rw, 0, 4, 0)); // truncates
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->GetSize(&size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(MeroCreateIO(path.c_str(), rw, 0, 3, 0), nullptr); // unknown kind
    s.reset();
    std::remove(path.c_str());
}

TEST(CIOFile, SeekReadTell) {
    const std::string path = temp_path("_seek");
    {
        std::unique_ptr<CIOParent> s(MeroCreateIO(path.c_str(), kGenericWrite, 0, 4, 0));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->Write("0123456789", 10, nullptr));
    }
    CIOFile f;
    EXPECT_FALSE(f.IsValid());
    EXPECT_EQ(f.Tell(), -1);
    ASSERT_TRUE(f.Open(path.c_str(), kGenericRead, kFileShareRead));
    char buf[8] = {};
    std::uint32_t n = 0;
    EXPECT_TRUE(f.Seek(kSeekBegin, 3));
    EXPECT_TRUE(f.Read(buf, 4, &n));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(buf, 4), "3456");
    EXPECT_EQ(f.Tell(), 7);
    EXPECT_TRUE(f.Seek(kSeekCurrent, -2));
    EXPECT_EQ(f.Tell(), 5);
    EXPECT_TRUE(f.Seek(kSeekEnd, -1));
    EXPECT_TRUE(f.Read(buf, 8, &n)); // fewer at the end
    EXPECT_EQ(n, 1u);
    EXPECT_FALSE(f.Seek(7, 0));
    EXPECT_FALSE(f.Seek(kSeekBegin, -5));
    f.Close();
    EXPECT_FALSE(f.IsValid());
    EXPECT_FALSE(f.Read(buf, 1, &n));
    std::remove(path.c_str());
}

TEST(CIOFile, AttachLeavesTheDescriptorToItsOwner) {
    const std::string path = temp_path("_attach");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    {
        auto *s = new CIOFile;
        EXPECT_FALSE(s->Attach(kInvalidFileHandle));
        EXPECT_FALSE(s->Attach(9999));
        EXPECT_FALSE(s->IsValid());
        EXPECT_TRUE(s->Attach(fd));
        EXPECT_TRUE(s->Write("x", 1, nullptr));
        s->Close();
        EXPECT_TRUE(s->Attach(fd));
        delete static_cast<CIOParent *>(s);
    }
    EXPECT_NE(fcntl(fd, F_GETFD), -1); // still open
    ::close(fd);
    std::remove(path.c_str());
}
