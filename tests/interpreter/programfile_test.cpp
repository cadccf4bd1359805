/*
 * Tests reading of program files from disk and from descriptors. ReadRegularFile must return every
 * byte unchanged. A path that is missing, a folder or not a regular file must be refused with a
 * matching status and FileReadReason text, leaving the output empty. A size cap must hold both for
 * files and for endless streams. Each test makes its own paths under the test temp folder and
 * removes them afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "programsource/programfile.h"

namespace {

std::string TempPath(const char* name)
{
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    return testing::TempDir() + "brelvo_programfile_" + std::to_string(getpid()) + "_" + name;
}

TEST(ReadRegularFile, ReadsEveryByte)
{
    const std::string path = TempPath("bytes.ngc");
    // The explicit length 9 keeps the embedded NUL and the 0xFF byte, so the test shows that CR LF
    // and these bytes come back unchanged.
    const std::string content("G0 X1\r\n\0\xFF", 9);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);
    // Starting from "old" shows that the output is replaced, not appended to.
    std::string bytes = "old";
    EXPECT_EQ(ReadRegularFile(path.c_str(), bytes), FileReadStatus::Ok);
    EXPECT_EQ(bytes, content);
    unlink(path.c_str());
}

// Each refusal comes at once with its reason; nothing is read.
TEST(ReadRegularFile, RefusesWhatIsNoRegularFile)
{
    const std::string folder = TempPath("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = TempPath("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        FileReadStatus status;
        const char* reason;
    } cases[] = {
        {TempPath("missing.ngc"), FileReadStatus::NotFound, "No such file"},
        {folder, FileReadStatus::IsFolder, "Is a folder"},
        {fifo, FileReadStatus::NotRegularFile, "Not a regular file"},        // no writer: would block
        {"/dev/zero", FileReadStatus::NotRegularFile, "Not a regular file"}, // would never end
        // Size 0 by its status, hundreds of gigabytes when read.
        {"/proc/self/pagemap", FileReadStatus::NotRegularFile, "Not a regular file"},
    };
    for (const auto& c : cases) {
        std::string bytes = "old";
        const FileReadStatus status = ReadRegularFile(c.path.c_str(), bytes);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_STREQ(FileReadReason(status), c.reason) << c.path;
        // Each refusal leaves the output empty even though it held "old" before.
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
    rmdir(folder.c_str());
    unlink(fifo.c_str());
}

// Beyond the cap nothing is read; the probe says what a read would meet.
TEST(ReadRegularFile, RefusesAFileBeyondTheCap)
{
    const std::string path = TempPath("big.ngc");
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("G0 X1\nM2\n", f);
    fclose(f);
    std::string bytes;
    // The file is 9 bytes, "G0 X1\n" plus "M2\n". A cap of 8 refuses it and a cap of 9 reads it,
    // so a file exactly at the cap is accepted.
    EXPECT_EQ(ReadRegularFile(path.c_str(), bytes, 8), FileReadStatus::TooLarge);
    EXPECT_STREQ(FileReadReason(FileReadStatus::TooLarge), "File too large");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadRegularFile(path.c_str(), bytes, 9), FileReadStatus::Ok);
    EXPECT_EQ(ProbeRegularFile(path.c_str()), FileReadStatus::Ok);
    EXPECT_EQ(ProbeRegularFile(testing::TempDir().c_str()), FileReadStatus::IsFolder);
    EXPECT_EQ(ProbeRegularFile("/dev/null"), FileReadStatus::NotRegularFile);
    unlink(path.c_str());
}

TEST(ReadDescriptor, ReadsAPipeToItsEnd)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string content(100000, 'x'); // more than a pipe holds at once
    // The child writes in a loop because a single write into a pipe may be partial. It leaves
    // through _exit so that no test-framework teardown runs in the forked copy.
    if (fork() == 0) {
        close(fds[0]);
        ssize_t written = 0;
        while (written < static_cast<ssize_t>(content.size())) {
            const ssize_t n = write(fds[1], content.data() + written, content.size() - written);
            if (n <= 0)
                _exit(1);
            written += n;
        }
        _exit(0);
    }
    // The parent closes its write end so the read sees end of file once the child has written
    // everything and exited.
    close(fds[1]);
    std::string bytes;
    EXPECT_EQ(ReadDescriptor(fds[0], bytes), FileReadStatus::Ok);
    EXPECT_EQ(bytes, content);
    close(fds[0]);
}

// An endless stream stops at the cap instead of filling the memory.
TEST(ReadDescriptor, StopsAtTheCap)
{
    const int fd = open("/dev/zero", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string bytes;
    // The cap is 1 MiB; hitting it gives TooLarge and an empty result rather than the bytes read
    // so far.
    EXPECT_EQ(ReadDescriptor(fd, bytes, 1 << 20), FileReadStatus::TooLarge);
    EXPECT_TRUE(bytes.empty());
    close(fd);
}

} // namespace
