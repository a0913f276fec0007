// Where the reader library is looked for, and which library files are refused before loading.
#include "reader/LibraryRules.h"

#include "tests/support/HostileFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>

TEST(LibraryRules, SearchOrderNeverUsesTheWorkingDirectory) {
    using V = std::vector<std::string>;
    struct Case {
        const char *option, *env, *exeDir;
        V expected;
    } cases[] = {
        {"/opt/x.so", "/env.so", "/bin", V{"/opt/x.so"}}, // an explicit choice stands alone
        {"", "/env.so", "/bin", V{"/env.so"}},
        {"", "", "/usr/bin",
         V{"/usr/bin/libVantorAPI.so", "libVantorAPI.so",
           "/usr/lib/zentrikconfig/simulator/libVantorAPI.so"}},
        {"", "", "/bin",
         V{"/bin/libVantorAPI.so", "libVantorAPI.so",
           "/lib/zentrikconfig/simulator/libVantorAPI.so"}},
        {"", "", "", V{"libVantorAPI.so"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, LibraryCandidates(c.option, c.env, c.exeDir)) << c.option << c.env;
}

TEST(LibraryRules, LoaderMessagesNameTheFileAsGiven) {
    EXPECT_EQ("/x/proc/self/fd/7.so: invalid ELF header",
              NamedAsGiven("/proc/self/fd/7: invalid ELF header", "/proc/self/fd/7",
                           "/x/proc/self/fd/7.so"));
    EXPECT_EQ("libVantorAPI.so: cannot open",
              NamedAsGiven("libVantorAPI.so: cannot open", "libVantorAPI.so", "libVantorAPI.so"));
}

class LibraryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zk-library-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0700);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Plain(const std::string& name, mode_t mode = 0644) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << "a library";
        chmod(path.c_str(), mode);
        return path;
    }
    std::string dir_;
};

TEST_F(LibraryFileTest, RefusesWhatSomeoneElseCouldHaveReplaced) {
    EXPECT_EQ(LibraryFile::kMissing, OpenLibraryFile(dir_ + "/none.so").state());
    const LibraryFile ok = OpenLibraryFile(Plain("ok.so"));
    ASSERT_EQ(LibraryFile::kOpened, ok.state()) << ok.reason();
    EXPECT_EQ(0u, ok.LoadPath().rfind("/proc/self/fd/", 0));

    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    } cases[] = {
        {"group may write", Plain("group.so", 0664), "changed by users other than its owner"},
        {"anyone may write", Plain("other.so", 0646), "changed by users other than its owner"},
        {"symbolic link", dir_ + "/link.so", "symbolic link"},
    };
    ASSERT_EQ(0, symlink((dir_ + "/ok.so").c_str(), (dir_ + "/link.so").c_str()));
    for (const Case& c : cases) {
        const LibraryFile f = OpenLibraryFile(c.path);
        EXPECT_EQ(LibraryFile::kRefused, f.state()) << c.what;
        EXPECT_NE(std::string::npos, f.reason().find(c.reason)) << c.what << ": " << f.reason();
    }
    // Another user's file, and a folder anyone may write (only root can hand a file over).
    const std::string theirs = Plain("theirs.so");
    if (chown(theirs.c_str(), 65534, 65534) == 0) {
        EXPECT_NE(std::string::npos,
                  OpenLibraryFile(theirs).reason().find("belongs to another user"));
    }
    ASSERT_EQ(0, chmod(dir_.c_str(), 0777));
    const LibraryFile shared = OpenLibraryFile(dir_ + "/ok.so");
    EXPECT_EQ(LibraryFile::kRefused, shared.state());
    EXPECT_NE(std::string::npos, shared.reason().find("Its folder can be changed"))
        << shared.reason();
}

TEST_F(LibraryFileTest, SpecialFilesAreNeverLoadedNorWaitedOn) {
    for (const hostile::SpecialFile& special : hostile::SpecialFiles()) {
        SCOPED_TRACE(special.name);
        const std::string path = dir_ + "/" + special.name;
        ASSERT_TRUE(special.make(path));
        hostile::WithinSeconds(5, [&] {
            const LibraryFile f = OpenLibraryFile(path);
            // Read as root, a mode 000 file passes the checks; the loader then refuses it.
            if (f.state() == LibraryFile::kOpened) {
                void* h = dlopen(f.LoadPath().c_str(), RTLD_NOW | RTLD_LOCAL);
                EXPECT_EQ(nullptr, h);
            }
        });
    }
}
