// The settings file on disk: what start-up reads from files that are not a plain small file,
// and what a failed or redirected save leaves behind.
#include "ui/SettingsFile.h"
#include "ui/SettingsRules.h"

#include "tests/support/HostileFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Fixture giving each test a fresh folder under /tmp, with path_ naming the settings file inside
// it; TearDown removes the folder with everything in it, planted links included, and ignores any
// error.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template has to be a writable array rather
        // than a string literal.
        char tmpl[] = "/tmp/zk-settings-XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = dir_ + "/Zentrik.txt";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Reads the whole file as raw bytes through any link; a file that cannot be opened gives an
    // empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir_, path_;
};

TEST_F(SettingsFile, WritesAndReadsBack) {
    std::string error, text;
    ASSERT_TRUE(WriteSettingsFile(path_, "1\n8\n10\n20\n", &error)) << error;
    // The second save lands on a file that already exists and must replace the first one's text.
    ASSERT_TRUE(WriteSettingsFile(path_, "2\n9\n30\n40\n", &error)) << error;
    ASSERT_TRUE(ReadSettingsFile(path_, &text));
    EXPECT_EQ("2\n9\n30\n40\n", text);
    // The folder must hold only the settings file afterwards, so a save leaves no temporary file
    // behind.
    EXPECT_EQ(std::vector<std::string>{"Zentrik.txt"}, hostile::Names(dir_)); // no temporaries
    EXPECT_FALSE(ReadSettingsFile(dir_ + "/missing.txt", &text));
    // More than a settings file ever holds is not read at all.
    std::ofstream(path_) << std::string(kMaxSettingsBytes + 1, '1');
    EXPECT_FALSE(ReadSettingsFile(path_, &text));
}

TEST_F(SettingsFile, PlantedLinkIsReplacedNotFollowed) {
    const std::string victim = dir_ + "/victim";
    std::ofstream(victim) << "precious\n";
    ASSERT_EQ(0, symlink(victim.c_str(), path_.c_str()));
    std::string text, error;
    EXPECT_FALSE(ReadSettingsFile(path_, &text));
    ASSERT_TRUE(WriteSettingsFile(path_, "1\n8\n0\n0\n", &error)) << error;
    EXPECT_EQ("precious\n", Contents(victim));
    struct stat st;
    // lstat looks at the entry itself rather than where it points, so S_ISREG shows that the link
    // was replaced by a regular file.
    ASSERT_EQ(0, lstat(path_.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ("1\n8\n0\n0\n", Contents(path_));
    // A link planted under the temporary name does not redirect the write either.
    const std::string temp = path_ + ".tmp-" + std::to_string(getpid());
    ASSERT_EQ(0, symlink(victim.c_str(), temp.c_str()));
    ASSERT_TRUE(WriteSettingsFile(path_, "3\n4\n0\n0\n", &error)) << error;
    EXPECT_EQ("precious\n", Contents(victim));
    EXPECT_EQ("3\n4\n0\n0\n", Contents(path_));
}

TEST_F(SettingsFile, SpecialFilesReadAsMissingWithoutWaiting) {
    for (const hostile::SpecialFile& special : hostile::SpecialFiles()) {
        SCOPED_TRACE(special.name);
        const std::string path = dir_ + "/" + special.name;
        ASSERT_TRUE(special.make(path));
        // The read runs under a 5-second bound, so a read that would wait on the file is caught.
        hostile::WithinSeconds(5, [&] {
            std::string text;
            // Read as root, a mode 000 file is read; its text still gives no settings.
            if (ReadSettingsFile(path, &text)) {
                const SettingsValues v = ParseSettings(text);
                EXPECT_FALSE(v.havePorts || v.havePosition);
            }
        });
    }
}

TEST_F(SettingsFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    for (hostile::WriteFault fault :
         {hostile::WriteFault::kFullDisk, hostile::WriteFault::kReadOnly}) {
        SCOPED_TRACE(hostile::Name(fault));
        // The small disk is mounted inside the test folder; without root it is not available and
        // the test is skipped.
        hostile::SmallDisk disk(dir_ + "/disk");
        if (!disk.Available())
            GTEST_SKIP() << "mounting a small disk needs root";
        const std::string path = disk.path() + "/Zentrik.txt";
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(path, "1\n8\n10\n20\n", &error)) << error;
        ASSERT_TRUE(hostile::Apply(disk, fault));
        // Taken before the failing save, so that any file the save leaves behind shows up as a
        // difference.
        const auto before = hostile::Names(disk.path());
        // The 3000 spaces make this text larger than the first save's.
        EXPECT_FALSE(WriteSettingsFile(path, "5\n9\n" + std::string(3000, ' ') + "1\n2\n", &error));
        EXPECT_NE(std::string::npos, error.find("Zentrik.txt")) << error;
        EXPECT_EQ("1\n8\n10\n20\n", Contents(path));
        EXPECT_EQ(before, hostile::Names(disk.path()));
    }
}

} // namespace
