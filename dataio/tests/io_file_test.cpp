/*
 * Checks the file stream against real files in the temporary directory and against a pipe. Streams
 * are made through MeroCreateIO or directly as CIOFile, and the expected values come from known
 * contents or from the same system calls made on a second descriptor. The later tests aim at the
 * read buffer: positions must look as if it were absent, to the caller and to the owner of an
 * attached descriptor. Each test makes its own file or pipe, and those that use a file remove it
 * at the end.
 */
#include "dataio/io_file.h"
#include "dataio/mero_create_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The process id keeps concurrent runs apart, and the leaf keeps the tests of one run apart.
std::string temp_path(const char *leaf) {
    return (std::filesystem::temp_directory_path() /
            (std::string("dataio_") + std::to_string(getpid()) + leaf))
        .string();
}

} // namespace

// The steps build on each other: kind 2 must fail before kind 1 has made the file, and kind 1 must
// fail afterwards.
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
    // The argument is evaluated before reset deletes the old stream, so the file is truncated
    // while the earlier descriptor is still open.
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
    // The read at 3 buffered all seven bytes up to the end, leaving the descriptor at 10; Tell
    // must give 3 + 4 = 7.
    EXPECT_EQ(f.Tell(), 7);
    // Target 5 lies inside the buffered range 3 to 10, so this seek only changes bufferAt_.
    EXPECT_TRUE(f.Seek(kSeekCurrent, -2));
    EXPECT_EQ(f.Tell(), 5);
    EXPECT_TRUE(f.Seek(kSeekEnd, -1));
    EXPECT_TRUE(f.Read(buf, 8, &n)); // fewer at the end
    EXPECT_EQ(n, 1u);
    // Origin 7 is stopped by the range check, while offset -5 is refused by lseek.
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
        // 9999 passes the sign check, so here it is fcntl that has to refuse.
        EXPECT_FALSE(s->Attach(9999));
        EXPECT_FALSE(s->IsValid());
        EXPECT_TRUE(s->Attach(fd));
        EXPECT_TRUE(s->Write("x", 1, nullptr));
        s->Close();
        // This second Attach succeeds only if the Close before it left the descriptor open.
        EXPECT_TRUE(s->Attach(fd));
        // Deleting through the base pointer runs the virtual destructor on a stream that is still
        // attached.
        delete static_cast<CIOParent *>(s);
    }
    EXPECT_NE(fcntl(fd, F_GETFD), -1); // still open
    ::close(fd);
    std::remove(path.c_str());
}

namespace {

// A file of `size` bytes, each the low byte of its offset times 7.
std::string patterned_file(const char *leaf, std::size_t size) {
    const std::string path = temp_path(leaf);
    std::string data(size, '\0');
    // As 7 is odd, the values repeat only every 256 bytes, so data shifted by fewer bytes than
    // that would not match.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = char(i * 7);
    std::unique_ptr<CIOParent> s(MeroCreateIO(path.c_str(), kGenericWrite, 0, 4, 0));
    EXPECT_TRUE(s && s->Write(data.data(), std::uint32_t(size), nullptr));
    return path;
}

} // namespace

// The buffered stream against the descriptor itself: every read, seek and Tell of a mixed
// walk over a file larger than the buffer gives what plain system calls give.
TEST(CIOFile, BufferedWalkMatchesTheDescriptor) {
    // This is 98427 bytes: three full buffers and a partial one.
    const std::size_t size = CIOFile::kBufferSize * 3 + 123;
    const std::string path = patterned_file("_walk", size);
    CIOFile f;
    ASSERT_TRUE(f.Open(path.c_str(), kGenericRead, kFileShareRead));
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct Step {
        int origin;
        std::int64_t distance; // seek first unless origin is -1
        std::uint32_t count;   // then read this many
    };
    const std::int64_t b = CIOFile::kBufferSize;
    // Three seeks must fail on both sides: -(b + 10) from 32770, -1 from the start, and -3 * b.
    // The reads after them show that the position was kept. The read of b * 2 then starts at
    // 32774, takes 32760 bytes from the buffer and fetches the other 32776 directly, as that is at
    // least a buffer's worth.
    const Step steps[] = {
        {-1, 0, 8},
        {kSeekCurrent, -8, 8},
        {kSeekCurrent, 100, 13},
        {kSeekBegin, 5, 1},
        {-1, 0, 40000},
        {kSeekCurrent, -40000, 3},
        {kSeekBegin, b, 9},
        {kSeekCurrent, -1, 2},
        {kSeekEnd, -10, 64},
        {kSeekEnd, 5, 4},
        {kSeekBegin, b - 2, 4},
        {kSeekCurrent, -(b + 10), 1},
        {kSeekBegin, -1, 1},
        {kSeekCurrent, -3 * b, 2},
        {-1, 0, std::uint32_t(b * 2)},
        {kSeekBegin, 0, 0},
        {kSeekEnd, 0, 1},
        {kSeekBegin, std::int64_t(size) - 1, 1},
    };
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    std::vector<char> ours(b * 2), theirs(b * 2);
    int i = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(i++);
        if (s.origin >= 0) {
            const bool moved = ::lseek(fd, s.distance, whence[s.origin]) >= 0;
            EXPECT_EQ(f.Seek(s.origin, s.distance) != 0, moved);
        }
        // A starting value of 99 exposes a Read that leaves the count unset, above all in the step
        // that reads nothing.
        std::uint32_t n = 99;
        ASSERT_TRUE(f.Read(ours.data(), s.count, &n));
        const ssize_t m = ::read(fd, theirs.data(), s.count);
        // The counts must agree before the bytes are compared, because n is the length given to
        // memcmp.
        ASSERT_EQ(std::int64_t(n), std::int64_t(m));
        EXPECT_EQ(0, std::memcmp(ours.data(), theirs.data(), n));
        EXPECT_EQ(f.Tell(), ::lseek(fd, 0, SEEK_CUR));
    }
    ::close(fd);
    f.Close();
    std::remove(path.c_str());
}

// Writing after buffered reads lands at the stream position, not where the buffer ended, and
// an attached descriptor is handed back at the position the stream reached.
TEST(CIOFile, WritesAndAttachedOwnersSeeTheStreamPosition) {
    const std::string path = patterned_file("_mixed", 1000);
    {
        CIOFile f;
        ASSERT_TRUE(f.Open(path.c_str(), kGenericRead | kGenericWrite, 0));
        char b[10];
        std::uint32_t n = 0;
        ASSERT_TRUE(f.Read(b, 10, &n));
        // The read of 10 buffered the whole 1000-byte file, so the write has to pull the
        // descriptor back from 1000 to 10.
        EXPECT_TRUE(f.Write("XY", 2, &n));
        EXPECT_EQ(f.Tell(), 12);
        ASSERT_TRUE(f.Read(b, 1, &n));
        EXPECT_EQ(b[0], char(12 * 7));
        EXPECT_TRUE(f.Seek(kSeekBegin, 9));
        // Reading from 9 puts one untouched byte in b[0] and the two written at 10 and 11 after
        // it.
        ASSERT_TRUE(f.Read(b, 3, &n));
        EXPECT_EQ(std::string(b + 1, 2), "XY");
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 100, SEEK_SET), 100);
    {
        CIOFile f;
        ASSERT_TRUE(f.Attach(fd));
        EXPECT_EQ(f.Tell(), 100);
        char b[4];
        std::uint32_t n = 0;
        ASSERT_TRUE(f.Read(b, 4, &n));
        EXPECT_EQ(b[0], char(100 * 7));
        // 104 - 1000 is -896, which lseek rejects, so the buffer and position stay.
        EXPECT_FALSE(f.Seek(kSeekCurrent, -1000)); // fails and keeps the position
        EXPECT_EQ(f.Tell(), 104);
    }
    // Filling the buffer had taken the descriptor to 1000; the stream's destructor moved it back.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 104);
    ::close(fd);
    std::remove(path.c_str());
}

// A pipe has no positions: reads still work, Tell and seeks fail as on the descriptor.
TEST(CIOFile, DescriptorWithoutPositions) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "hello", 5), 5);
    ::close(fds[1]);
    CIOFile f;
    ASSERT_TRUE(f.Attach(fds[0]));
    char b[8];
    std::uint32_t n = 0;
    ASSERT_TRUE(f.Read(b, 2, &n));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_FALSE(f.Seek(kSeekBegin, 0));
    // Three bytes remain for a request of eight. With the write end closed the next system call
    // returns 0, which ends the loop instead of blocking.
    ASSERT_TRUE(f.Read(b, 8, &n));
    EXPECT_EQ(std::string(b, n), "llo");
    f.Close();
    ::close(fds[0]);
}
