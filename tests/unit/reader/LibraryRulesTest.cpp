// Where the reader library is looked for, and which library files are refused before loading.
#include "reader/LibraryRules.h"

#include "tests/support/HostileFiles.h"
#include "tests/support/LoaderCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

std::string LoaderCache(const std::vector<std::tuple<uint32_t, std::string, std::string>>& libs) {
    return loadercache::Make(libs);
}

TEST(LibraryRules, SearchOrderNeverUsesTheWorkingDirectory) {
    using V = std::vector<std::string>;
    const std::string lib = "libVantorAPI.so";
    const V standard = SystemLibraryFiles(lib, {});
    ASSERT_FALSE(standard.empty());
    for (const std::string& path : standard)
        EXPECT_EQ('/', path[0]) << path;
    // first, then the system's library path, then last.
    auto then = [&](V first, const V& last = {}) {
        first.insert(first.end(), standard.begin(), standard.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    struct Case {
        const char *option, *env, *exeDir, *ldPath;
        V expected;
    } cases[] = {
        {"/opt/x.so", "/env.so", "/bin", "", V{"/opt/x.so"}}, // an explicit choice stands alone
        {"", "/env.so", "/bin", "", V{"/env.so"}},
        {"./x.so", "", "/bin", "", V{"./x.so"}}, // a path, as the person gave it
        // A bare name is looked for on the system's path, never in the working directory.
        {"libOther.so", "", "/bin", "/x::y:/z/", then({})},
        // An installation: beside the program, its lib folders, the system's path, and last
        // the simulator's folder.
        {"", "", "/opt/zk/bin", "",
         then({"/opt/zk/bin/" + lib, "/opt/zk/bin/../lib/" + lib,
               "/opt/zk/bin/../lib/x86_64-linux-gnu/" + lib},
              {"/opt/zk/lib/zentrikconfig/simulator/" + lib})},
        {"", "", "/bin", "",
         then({"/bin/" + lib, "/bin/../lib/" + lib, "/bin/../lib/x86_64-linux-gnu/" + lib},
              {"/lib/zentrikconfig/simulator/" + lib})},
        // Empty and relative LD_LIBRARY_PATH entries are the working directory in disguise.
        {"", "", "", "/x:", then({"/x/" + lib})},
        {"", "", "", ":.:lib:/a/b/::/c;", then({"/a/b/" + lib, "/c/" + lib})},
    };
    for (const Case& c : cases) {
        V expected = c.expected;
        if (std::string(c.option) == "libOther.so") {
            expected = {"/x/libOther.so", "/z/libOther.so"};
            for (const std::string& p : SystemLibraryFiles("libOther.so", {}))
                expected.push_back(p);
        }
        EXPECT_EQ(expected, LibraryCandidates(c.option, c.env, c.exeDir, "lib/x86_64-linux-gnu",
                                              {c.ldPath, ""}))
            << c.option << c.env << c.ldPath;
    }
}

TEST(LibraryRules, LoaderCacheGivesThisMachinesFilesOfTheName) {
#if defined(__x86_64__)
    const uint32_t mine = 0x0303, other = 0x0003; // x86-64 and i386 libraries
    const std::string cache = LoaderCache({{other, "libVantorAPI.so", "/usr/lib32/libVantorAPI.so"},
                                           {mine, "libVantorAPI.so", "/opt/v/libVantorAPI.so"},
                                           {mine, "libc.so.6", "/lib/x86_64-linux-gnu/libc.so.6"},
                                           {mine, "libVantorAPI.so", "relative/libVantorAPI.so"}});
    EXPECT_EQ(std::vector<std::string>{"/opt/v/libVantorAPI.so"},
              LoaderCacheFiles(cache, "libVantorAPI.so"));
    const std::vector<std::string> files = SystemLibraryFiles("libVantorAPI.so", {"/first", cache});
    ASSERT_GE(files.size(), 3u);
    EXPECT_EQ("/first/libVantorAPI.so", files[0]);
    EXPECT_EQ("/opt/v/libVantorAPI.so", files[1]);
    // Cut anywhere, or with its offsets pointing outside, it gives no more than it holds.
    for (size_t n = 0; n < cache.size(); ++n)
        for (const std::string& p : LoaderCacheFiles(cache.substr(0, n), "libVantorAPI.so"))
            EXPECT_EQ("/opt/v/libVantorAPI.so", p);
    std::string bad = cache;
    bad[48 + 24 + 8] = '\x7f';
    EXPECT_TRUE(LoaderCacheFiles(bad, "libVantorAPI.so").empty());
#endif
    // A cache made to cost a reader that looks for the end of every text as far as it goes
    // (16 MiB: minutes that way) is read in its size's time; the bound only catches a hang.
    hostile::WithinSeconds(60, [] {
        EXPECT_TRUE(LoaderCacheFiles(loadercache::Crafted(16u << 20), "libVantorAPI.so").empty());
    });
    // This machine's own cache, when it has one, knows where the C library is.
    std::ifstream in("/etc/ld.so.cache", std::ios::binary);
    if (in) {
        const std::string real((std::istreambuf_iterator<char>(in)), {});
        EXPECT_FALSE(LoaderCacheFiles(real, "libc.so.6").empty());
    }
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

TEST_F(LibraryFileTest, ALinkIsFollowedOnlyFromAFolderNobodyElseMayChange) {
    const std::string target = Plain("libVantorAPI.so.1");
    ASSERT_EQ(symlink(target.c_str(), (dir_ + "/link.so").c_str()), 0);
    EXPECT_EQ(LibraryFile::kRefused, OpenLibraryFile(dir_ + "/link.so").state());
    const LibraryFile followed = OpenLibraryFileFollowingLinks(dir_ + "/link.so");
    EXPECT_EQ(LibraryFile::kOpened, followed.state()) << followed.reason();
    // The file it leads to is checked as well.
    chmod(target.c_str(), 0666);
    EXPECT_EQ(LibraryFile::kRefused, OpenLibraryFileFollowingLinks(dir_ + "/link.so").state());
    chmod(target.c_str(), 0644);
    // A folder others may write: the link might lead anywhere tomorrow.
    chmod(dir_.c_str(), 0777);
    const LibraryFile open = OpenLibraryFileFollowingLinks(dir_ + "/link.so");
    EXPECT_EQ(LibraryFile::kRefused, open.state());
    EXPECT_EQ("Its folder can be changed by users other than its owner.", open.reason());
    chmod(dir_.c_str(), 0700);
    ASSERT_EQ(symlink((dir_ + "/none").c_str(), (dir_ + "/dangling.so").c_str()), 0);
    EXPECT_EQ("The link leads nowhere.",
              OpenLibraryFileFollowingLinks(dir_ + "/dangling.so").reason());
}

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

// The folders on the way to the file are checked too, through the descriptors the file is
// opened by: a folder others may write anywhere on the path is refused (a sticky one such as
// /tmp, where others cannot take our names away, is not), and a file missing there is missing.
TEST_F(LibraryFileTest, EveryFolderOnThePathIsChecked) {
    ASSERT_EQ(mkdir((dir_ + "/open").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir_ + "/open/lib").c_str(), 0700), 0);
    const std::string lib = dir_ + "/open/lib/libVantorAPI.so";
    std::ofstream(lib) << "a library";
    chmod(lib.c_str(), 0644);
    ASSERT_EQ(LibraryFile::kOpened, OpenLibraryFile(lib).state());
    ASSERT_EQ(chmod((dir_ + "/open").c_str(), 0777), 0);
    const LibraryFile refused = OpenLibraryFileFollowingLinks(lib);
    EXPECT_EQ(LibraryFile::kRefused, refused.state());
    EXPECT_EQ("The folder " + dir_ +
                  "/open on its path can be changed by users other than its "
                  "owner.",
              refused.reason());
    EXPECT_EQ(LibraryFile::kMissing, OpenLibraryFile(dir_ + "/open/lib/none.so").state());
    ASSERT_EQ(chmod((dir_ + "/open").c_str(), 01777), 0);
    EXPECT_EQ(LibraryFile::kOpened, OpenLibraryFile(lib).state()) << "sticky, as /tmp";
    // A relative path is walked from the root too.
    const std::string cwd = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    EXPECT_EQ(LibraryFile::kOpened, OpenLibraryFile("open/lib/libVantorAPI.so").state());
    ASSERT_EQ(chmod((dir_ + "/open").c_str(), 0777), 0);
    EXPECT_EQ(LibraryFile::kRefused, OpenLibraryFile("./open/lib/libVantorAPI.so").state());
    ASSERT_EQ(chdir(cwd.c_str()), 0);
}

// A link on the path that flips between a trusted folder and one anybody may write, at random
// moments while the library is looked for: what is opened is always the trusted folder's file
// (or nothing), never the other's, however the flips and the checks interleave.
TEST_F(LibraryFileTest, ALinkOnThePathFlippedMeanwhileNeverLetsTheOtherFolderIn) {
    const std::string trusted = dir_ + "/trusted", open = dir_ + "/open";
    ASSERT_EQ(mkdir(trusted.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    struct stat good, bad;
    for (const std::string& folder : {trusted, open}) {
        std::ofstream(folder + "/libVantorAPI.so") << folder;
        chmod((folder + "/libVantorAPI.so").c_str(), 0644);
    }
    ASSERT_EQ(stat((trusted + "/libVantorAPI.so").c_str(), &good), 0);
    ASSERT_EQ(stat((open + "/libVantorAPI.so").c_str(), &bad), 0);
    const std::string link = dir_ + "/lib", spare = dir_ + "/lib.new";
    ASSERT_EQ(symlink(trusted.c_str(), link.c_str()), 0);
    std::atomic<bool> stop{false};
    std::atomic<unsigned> flips{0};
    std::thread flipper([&] {
        for (unsigned n = 0; !stop; ++n) {
            unlink(spare.c_str());
            if (symlink((n % 2 ? open : trusted).c_str(), spare.c_str()) == 0 &&
                rename(spare.c_str(), link.c_str()) == 0)
                ++flips;
        }
    });
    while (flips < 10) // the flips are under way before the first look
        std::this_thread::yield();
    // 300 looks at least, and on for as long as it takes the link to flip 3000 times (a second
    // or so): the moments of the flips and of the checks fall as the two threads run.
    int opened = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 300 || (flips < 3000 &&
                                std::chrono::steady_clock::now() - start < std::chrono::seconds(3));
         ++i) {
        const LibraryFile f = OpenLibraryFileFollowingLinks(link + "/libVantorAPI.so");
        if (f.state() != LibraryFile::kOpened) {
            ++refused;
            continue;
        }
        ++opened;
        struct stat st;
        ASSERT_EQ(stat(f.LoadPath().c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, good.st_ino) << "loaded from the folder anybody may write";
        EXPECT_NE(st.st_ino, bad.st_ino);
    }
    stop = true;
    flipper.join();
    std::printf("[          ] %d opened, %d refused, %u flips\n", opened, refused, flips.load());
}
