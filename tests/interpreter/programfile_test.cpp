#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "programfile.h"

namespace {

std::string TempPath(const char* name)
{
    return testing::TempDir() + "brelvo_programfile_" + std::to_string(getpid()) + "_" + name;
}

TEST(ReadRegularFile, ReadsEveryByte)
{
    const std::string path = TempPath("bytes.ngc");
    const std::string content("G0 X1\r\n\0\xFF", 9);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);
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
        {fifo, FileReadStatus::NotRegularFile, "Not a regular file"},  // no writer: would block
        {"/dev/zero", FileReadStatus::NotRegularFile, "Not a regular file"},  // would never end
    };
    for (const auto& c : cases) {
        std::string bytes = "old";
        const FileReadStatus status = ReadRegularFile(c.path.c_str(), bytes);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_STREQ(FileReadReason(status), c.reason) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
    rmdir(folder.c_str());
    unlink(fifo.c_str());
}

TEST(ReadDescriptor, ReadsAPipeToItsEnd)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string content(100000, 'x');  // more than a pipe holds at once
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
    close(fds[1]);
    std::string bytes;
    EXPECT_TRUE(ReadDescriptor(fds[0], bytes));
    EXPECT_EQ(bytes, content);
    close(fds[0]);
}

} // namespace
