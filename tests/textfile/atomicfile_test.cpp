#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textfile/atomicfile.h"
#include "textfile/filestamp.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/brelvo-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(m_dir.c_str())) {
            while (const dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            ::closedir(d);
        }
        return names;
    }

    std::string m_dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileKeepingItsPermissions)
{
    const std::string path = Path("part.ngc");
    WriteAll(path, "G0 X0\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, std::string("G1 X5\0Y1\n", 9), &error)) << error;
    EXPECT_EQ(ReadAll(path), std::string("G1 X5\0Y1\n", 9));
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"part.ngc"});
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissions)
{
    const mode_t mask = ::umask(022);
    const std::string path = Path("new.gcmc");
    EXPECT_TRUE(WriteFileAtomically(path, "move([1,2]);\n"));
    ::umask(mask);
    EXPECT_EQ(ReadAll(path), "move([1,2]);\n");
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndItsTargetIsReplaced)
{
    WriteAll(Path("real.ngc"), "old");
    ASSERT_EQ(::symlink("real.ngc", Path("link.ngc").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("link.ngc"), "new"));
    struct stat st;
    ASSERT_EQ(::lstat(Path("link.ngc").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(Path("real.ngc")), "new");
}

TEST_F(AtomicFileTest, ALongFileNameStillGetsATemporaryFile)
{
    const std::string path = Path(std::string(255, 'n'));
    WriteAll(path, "old");
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, "new", &error)) << error;
    EXPECT_EQ(ReadAll(path), "new");
}

TEST_F(AtomicFileTest, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    // A folder where the file should be.
    ASSERT_EQ(::mkdir(Path("folder.ngc").c_str(), 0755), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("folder.ngc"), "x", &error));
    EXPECT_NE(error.find("folder.ngc"), std::string::npos) << error;

    // A missing folder: the temporary file cannot be created.
    EXPECT_FALSE(WriteFileAtomically(Path("missing/part.ngc"), "x", &error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;

    EXPECT_EQ(Entries(), std::vector<std::string>{"folder.ngc"});
}

TEST_F(AtomicFileTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile)
{
    // The file-size limit makes the write fail part-way, as a full disk
    // does (root ignores permissions, but not this limit).
    const std::string path = Path("part.ngc");
    WriteAll(path, "G0 X0 (the user's program)\n");
    const std::string big(64 * 1024, 'G');

    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteFileAtomically(path, big, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Write error"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), "G0 X0 (the user's program)\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"part.ngc"});
}

} // namespace

// The stamp that tells a page whether another program touched its file.
TEST_F(AtomicFileTest, TheStampChangesWithEveryWriteReplacementAndRemoval)
{
    const std::string path = Path("part.nc");
    EXPECT_FALSE(StampOf(path).exists);
    WriteAll(path, "G0 X1\n");
    const FileStamp first = StampOf(path);
    ASSERT_TRUE(first.exists);
    EXPECT_EQ(StampOf(path), first); // reading changes nothing

    // The same size, written in place: only the time tells.
    WriteAll(path, "G0 X2\n");
    const FileStamp rewritten = StampOf(path);
    EXPECT_NE(rewritten, first);

    // Replaced by a rename, as editors and this program save: same time is
    // possible, but not the same inode.
    ASSERT_TRUE(WriteFileAtomically(path, "G0 X2\n"));
    const FileStamp replaced = StampOf(path);
    EXPECT_NE(replaced.inode, rewritten.inode);
    EXPECT_NE(replaced, rewritten);

    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_FALSE(StampOf(path).exists);
    EXPECT_FALSE(StampOf(path).unknown); // gone, and known to be gone
    EXPECT_FALSE(StampOf(m_dir).exists); // a folder is no file
}

// A file in a folder its user may not search is not a deleted file: a page
// must not take it for one and write its text back.
TEST_F(AtomicFileTest, AFileThatCannotBeLookedAtIsNotTakenForDeleted)
{
    const std::string path = Path("locked.nc");
    WriteAll(path, "G0 X1\n");
    ASSERT_EQ(::chmod(m_dir.c_str(), 0), 0);
    // Root may search anything: look as another user for a moment.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    const FileStamp stamp = StampOf(path);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ASSERT_EQ(::chmod(m_dir.c_str(), 0700), 0);
    EXPECT_FALSE(stamp.exists);
    EXPECT_TRUE(stamp.unknown);
}
