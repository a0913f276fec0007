// The simulated library against hostile files, full disks and careless calls: special files
// wherever it reads, writes that fail, a state folder others could write, and the fault knobs.
#include "SimTestSupport.h"

#include "readersim/Bench.h"
#include "tests/support/HostileFiles.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

using namespace simtest;

namespace {

std::string Tool(const std::string& stateDir, const std::string& args,
                 const std::string& bench = "") {
    return "env VANTORSIM_STATE='" + stateDir + "' VANTORSIM_BENCH='" + bench + "' " +
           VANTORSIM_TOOL + " " + args;
}

// Every place the library reads a file, given a special file at path: each must give an
// error or treat the file as missing, and never wait on it.
struct Place {
    const char* name;
    // Puts the special file where this place reads, runs the read and checks its outcome.
    void (*check)(const hostile::SpecialFile& special, const TempDir& dir);
};

const Place kPlaces[] = {
    {"template",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         const std::string path = dir.file("card.mag");
         ASSERT_TRUE(special.make(path));
         ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
         ASSERT_EQ(ConnectFirst(0), 1);
         const std::vector<int> before = WorkingCopy();
         EXPECT_EQ(ReadDevCfgFmFile(path.c_str()), 0);
         EXPECT_EQ(ReadDevTypeFromFile(path.c_str()), 0xFFFF);
         // Root reads even a mode-000 file: it is then refused for what it holds.
         const bool readAnyway = geteuid() == 0 && std::string(special.name) == "mode-000";
         EXPECT_EQ(GetLastLibErr(), readAnyway ? VANTOR_ERROR_FILE_FORMAT : VANTOR_ERROR_FILE);
         EXPECT_EQ(WorkingCopy(), before);
     }},
    {"flash image",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         ASSERT_TRUE(special.make(dir.file("reader-1.flash")));
         ASSERT_EQ(VantorSimReset(nullptr, dir.path().c_str()), 1);
         EXPECT_EQ(FlashValue(1, "field2.track"), 2) << "factory defaults";
     }},
    {"bench",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         const std::string path = dir.file("my.bench");
         ASSERT_TRUE(special.make(path));
         ASSERT_EQ(setenv("VANTORSIM_BENCH", path.c_str(), 1), 0);
         ASSERT_EQ(setenv("VANTORSIM_STATE", dir.path().c_str(), 1), 0);
         EXPECT_EQ(VantorSimResetFromEnvironment(), 0);
         unsetenv("VANTORSIM_BENCH");
         unsetenv("VANTORSIM_STATE");
         EXPECT_EQ(VantorSimReaderCount(), 0);
         // The tool refuses it the same way.
         std::string out;
         EXPECT_EQ(RunShell(Tool(dir.path(), "list 2>&1", path), &out), 1) << out;
     }},
    {"reader state",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         ASSERT_TRUE(special.make(dir.file("reader-1.state")));
         ASSERT_EQ(setenv("VANTORSIM_STATE", dir.path().c_str(), 1), 0);
         EXPECT_EQ(VantorSimResetFromEnvironment(), 1);
         unsetenv("VANTORSIM_STATE");
         // The reader starts afresh from the bench and still takes a card.
         ASSERT_EQ(ConnectFirst(0), 1);
         EXPECT_EQ(ZentrikIsDataAvailable(), 0);
         ASSERT_EQ(VantorSimSwipeSample(1, "iso"), 1);
         EXPECT_EQ(ZentrikIsDataAvailable(), 3);
     }},
    {"lock",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         ASSERT_TRUE(special.make(dir.file("lock")));
         ASSERT_EQ(VantorSimReset(nullptr, dir.path().c_str()), 1);
         ASSERT_EQ(ConnectFirst(0), 1);
         ZentrikSetFieldLength(1, 51);
         EXPECT_EQ(WriteCfg(), 1);
         EXPECT_EQ(FlashValue(1, "field1.length"), 51);
     }},
    {"event log",
     [](const hostile::SpecialFile& special, const TempDir& dir) {
         const std::string path = dir.file("events.log");
         ASSERT_TRUE(special.make(path));
         struct stat st;
         const bool regular = lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                              access(path.c_str(), W_OK) == 0;
         ASSERT_EQ(VantorSimReset(nullptr, dir.path().c_str()), 1);
         ASSERT_EQ(ConnectFirst(0), 1);
         EXPECT_EQ(BeepNow(1, 0), 1); // logged in memory in any case
         std::string out;
         RunShell(Tool(dir.path(), "log 2>&1"), &out);
         // Our own regular file is appended to (a huge one started afresh); a link or a
         // special file is never written through.
         EXPECT_EQ(regular, out.find("beep") != std::string::npos) << out;
     }},
};

TEST(SimHostile, SpecialFilesAreRefusedWhereverTheLibraryReads) {
    for (const Place& place : kPlaces) {
        for (const hostile::SpecialFile& special : hostile::SpecialFiles()) {
            SCOPED_TRACE(std::string(place.name) + ", " + special.name);
            TempDir dir;
            hostile::WithinSeconds(10, [&] { place.check(special, dir); });
        }
    }
    VantorSimReset(nullptr, nullptr);
}

// A write that cannot reach the disk fails and leaves the old file as it was.
TEST(SimHostile, FailedWritesKeepTheOldFileAndFail) {
    for (hostile::WriteFault fault :
         {hostile::WriteFault::kFullDisk, hostile::WriteFault::kReadOnly}) {
        SCOPED_TRACE(hostile::Name(fault));
        TempDir dir;
        hostile::SmallDisk disk(dir.file("disk"));
        if (!disk.Available())
            GTEST_SKIP() << "mounting a small disk needs root";
        const std::string mag = disk.path() + "/card.mag";
        ASSERT_EQ(VantorSimReset(nullptr, disk.path().c_str()), 1);
        ASSERT_EQ(ConnectFirst(0), 1);
        ZentrikSetFieldOffset(2, 7);
        ASSERT_EQ(WriteCfg(), 1);
        ASSERT_EQ(WriteDevCfgToFile(mag.c_str()), 1);
        const std::string flash = ReadAll(disk.path() + "/reader-1.flash");
        const std::string templ = ReadAll(mag);

        ASSERT_TRUE(hostile::Apply(disk, fault));
        const auto names = hostile::Names(disk.path());
        ZentrikSetFieldOffset(2, 9);
        EXPECT_EQ(WriteCfg(), 0);
        EXPECT_EQ(GetLastLibErr(), 4);
        EXPECT_EQ(FlashValue(1, "field2.offset"), 7) << "the reader keeps what the disk holds";
        EXPECT_EQ(ResetFactoryDflts(), 0);
        EXPECT_EQ(WriteDevCfgToFile(mag.c_str()), 0);
        EXPECT_EQ(GetLastLibErr(), 4);
        EXPECT_EQ(VantorSimSetFlashValue(1, "field2.offset", 3), 0);
        EXPECT_EQ(ReadAll(disk.path() + "/reader-1.flash"), flash);
        EXPECT_EQ(ReadAll(mag), templ);
        EXPECT_EQ(hostile::Names(disk.path()), names) << "no temporary file left";
        // The working copy is still there to try again.
        EXPECT_EQ(ZentrikGetFieldOffset(2), 9);
    }
    VantorSimReset(nullptr, nullptr);
}

TEST(SimHostile, TemplateKeepsItsModeAndIsWrittenThroughALink) {
    TempDir dir;
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    const std::string mag = dir.file("kept.mag");
    WriteAll(mag, "old");
    ASSERT_EQ(chmod(mag.c_str(), 0640), 0);
    ASSERT_EQ(WriteDevCfgToFile(mag.c_str()), 1);
    struct stat st;
    ASSERT_EQ(stat(mag.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const mode_t old = umask(022);
    const std::string fresh = dir.file("new.mag");
    ASSERT_EQ(WriteDevCfgToFile(fresh.c_str()), 1);
    umask(old);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // A link stays a link; the file it names gets the template and keeps its mode.
    const std::string link = dir.file("link.mag");
    ASSERT_EQ(symlink(mag.c_str(), link.c_str()), 0);
    ASSERT_EQ(WriteDevCfgToFile(link.c_str()), 1);
    ASSERT_EQ(stat(mag.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Saving over an existing template keeps its owner, group and mode (or refuses, with the
// reason, what this user may not give to its owner); a file with other names (hard links) is
// refused, since the others would keep the old template.
TEST(SimHostile, TemplateSavedOverKeepsItsOwnerAndRefusesHardLinks) {
    TempDir dir;
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    const std::string mag = dir.file("theirs.mag"), other = dir.file("other-name.mag");
    struct stat st;
    if (geteuid() == 0) {
        WriteAll(mag, "old");
        ASSERT_EQ(chown(mag.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(mag.c_str(), 02640), 0);
        ASSERT_EQ(WriteDevCfgToFile(mag.c_str()), 1) << VantorSimLastError();
        ASSERT_EQ(stat(mag.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 02640u) << "the set-id bit survives the change of owner";
        EXPECT_EQ(ReadDevTypeFromFile(mag.c_str()), 0) << "the new template is there";
    } else {
        // A file of another group this user is not in cannot be given back to that group.
        WriteAll(mag, "old");
        if (chown(mag.c_str(), geteuid(), 0) == 0) {
            EXPECT_EQ(WriteDevCfgToFile(mag.c_str()), 0);
            EXPECT_NE(std::string(VantorSimLastError()).find("belongs to user"), std::string::npos)
                << VantorSimLastError();
            EXPECT_EQ(ReadAll(mag), "old");
        }
    }

    WriteAll(mag, "old");
    ASSERT_EQ(link(mag.c_str(), other.c_str()), 0);
    const auto names = hostile::Names(dir.path());
    EXPECT_EQ(WriteDevCfgToFile(mag.c_str()), 0);
    EXPECT_EQ(GetLastLibErr(), VANTOR_ERROR_FILE);
    EXPECT_NE(std::string(VantorSimLastError()).find("hard links"), std::string::npos)
        << VantorSimLastError();
    EXPECT_EQ(ReadAll(mag), "old");
    EXPECT_EQ(ReadAll(other), "old");
    EXPECT_EQ(hostile::Names(dir.path()), names) << "no temporary file left";
    // Through a symbolic link to it, the same.
    const std::string sym = dir.file("sym.mag");
    ASSERT_EQ(symlink(mag.c_str(), sym.c_str()), 0);
    EXPECT_EQ(WriteDevCfgToFile(sym.c_str()), 0);
    EXPECT_EQ(ReadAll(mag), "old");
    // Once it has one name again, it is saved over.
    ASSERT_EQ(unlink(other.c_str()), 0);
    EXPECT_EQ(WriteDevCfgToFile(sym.c_str()), 1) << VantorSimLastError();
    EXPECT_NE(ReadAll(mag), "old");
}

// The tool's changes of a reader on a state folder that cannot store them: the library entry
// behind them says so, and the reader keeps what it had.
TEST(SimHostile, FaultKnobsThatCannotBeStoredAreNotSet) {
    TempDir dir;
    for (hostile::WriteFault fault :
         {hostile::WriteFault::kFullDisk, hostile::WriteFault::kReadOnly}) {
        SCOPED_TRACE(hostile::Name(fault));
        hostile::SmallDisk disk(dir.file(hostile::Name(fault)));
        if (!disk.Available())
            GTEST_SKIP() << "mounting a small disk needs root";
        ASSERT_EQ(VantorSimReset(nullptr, disk.path().c_str()), 1);
        ASSERT_EQ(ConnectFirst(0), 1);
        ASSERT_TRUE(hostile::Apply(disk, fault));
        EXPECT_EQ(VantorSimSetFault(1, "fail-flash", 3), 0);
        EXPECT_EQ(VantorSimUnplug(1), 0);
        EXPECT_EQ(ConnectFirst(0), 1) << "still plugged in";
    }
    VantorSimReset(nullptr, nullptr);
}

// What a template may be saved over: a regular file (also through a link, and under the longest
// name the folder accepts); anything else is refused with error 4 and a reason, and left as it
// was.
TEST(SimHostile, SavingATemplateOverWhatIsNotARegularFile) {
    struct Target {
        const char* kind;
        bool (*make)(const std::string& path); // false: this machine cannot make it
        const char* says;                      // the reason given; null: saved
    };
    const Target targets[] = {
        {"fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; },
         "it is a FIFO, not a regular file"},
        {"char device",
         // /dev/null's numbers; mknod needs root
         [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "it is a character device, not a regular file"},
        {"socket",
         [](const std::string& p) {
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             if (p.size() >= sizeof addr.sun_path)
                 return false;
             std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool ok =
                 fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
             if (fd >= 0)
                 close(fd);
             return ok;
         },
         "it is a socket, not a regular file"},
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; },
         "it is a folder, not a regular file"},
        {"dangling link",
         [](const std::string& p) { return symlink((p + ".nowhere").c_str(), p.c_str()) == 0; },
         "cannot follow the link"},
        {"link to a regular file",
         [](const std::string& p) {
             WriteAll(p + ".real", "old");
             return symlink((p + ".real").c_str(), p.c_str()) == 0;
         },
         nullptr},
        {"249-character name, new", [](const std::string&) { return true; }, nullptr},
        {"249-character name, existing",
         [](const std::string& p) {
             WriteAll(p, "old");
             return true;
         },
         nullptr},
    };
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    for (const Target& t : targets) {
        SCOPED_TRACE(t.kind);
        TempDir dir;
        const bool longName = std::strncmp(t.kind, "249", 3) == 0;
        const std::string path = dir.file(longName ? std::string(245, 'n') + ".mag" : "t.mag");
        if (!t.make(path)) {
            ASSERT_EQ(errno, EPERM) << "only a missing privilege may skip a case";
            continue;
        }
        struct stat before {};
        const bool existed = lstat(path.c_str(), &before) == 0;
        const auto names = hostile::Names(dir.path());
        const short saved = WriteDevCfgToFile(path.c_str());
        struct stat after {};
        if (!t.says) {
            EXPECT_EQ(saved, 1) << VantorSimLastError();
            EXPECT_EQ(ReadDevTypeFromFile(path.c_str()), 0) << "a USB reader's template is there";
            EXPECT_EQ(hostile::Names(dir.path()).size(), names.size() + (existed ? 0 : 1))
                << "no temporary file left";
            EXPECT_EQ(lstat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, existed ? before.st_mode & S_IFMT : S_IFREG)
                << "a link stays a link";
            continue;
        }
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(GetLastLibErr(), 4);
        EXPECT_NE(std::string(VantorSimLastError()).find(t.says), std::string::npos)
            << VantorSimLastError();
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "left as it was";
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(hostile::Names(dir.path()), names) << "nothing else written";
    }
}

TEST(SimHostile, StateFolderOthersMayWriteIsNotUsed) {
    TempDir dir;
    const std::string state = dir.file("state");
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    struct Case {
        const char* what;
        bool (*spoil)(const std::string&);
        const char* says;
    } cases[] = {
        {"writable by others", [](const std::string& p) { return chmod(p.c_str(), 0777) == 0; },
         "may be written by other users"},
        {"another user's",
         [](const std::string& p) {
             return chmod(p.c_str(), 0700) == 0 && chown(p.c_str(), 65534, 65534) == 0;
         },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.spoil(state))
            continue; // handing a folder to another user needs root
        ASSERT_EQ(VantorSimReset(nullptr, state.c_str()), 1);
        EXPECT_NE(std::string(VantorSimLastError()).find(c.says), std::string::npos)
            << VantorSimLastError();
        ASSERT_EQ(ConnectFirst(0), 1);
        // The reader would not keep a flash: it fails, and says why.
        ZentrikSetFieldLength(1, 51);
        EXPECT_EQ(WriteCfg(), 0);
        EXPECT_EQ(GetLastLibErr(), VANTOR_ERROR_FILE);
        EXPECT_NE(std::string(VantorSimLastError()).find("flash not kept"), std::string::npos)
            << VantorSimLastError();
        EXPECT_EQ(ResetFactoryDflts(), 0);
        EXPECT_EQ(FlashValue(1, "field1.length"), 106) << "the old flash";
        EXPECT_EQ(hostile::Names(state), std::vector<std::string>{}) << "nothing written there";
        std::string out;
        EXPECT_EQ(RunShell(Tool(state, "fail-flash 1 2>&1"), &out), 1);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    VantorSimReset(nullptr, nullptr);
}

TEST(SimHostile, LeftoversOfDeadProcessesAreCleanedUpAtStart) {
    TempDir state;
    ASSERT_EQ(mkdir(state.file("inbox").c_str(), 0700), 0);
    // Process id INT_MAX is beyond any real one; ours is alive but starts afresh.
    const std::string dead = std::to_string(INT_MAX);
    const std::string mine = std::to_string(getpid());
    for (const std::string& name : {"reader-1.flash.tmp." + dead + ".0", ".tmp." + dead + ".7",
                                    "inbox/x.cmd.taken." + dead, "inbox/y.cmd.tmp." + mine + ".3"})
        WriteAll(state.file(name), "half");
    WriteAll(state.file("inbox/z.cmd.taken.1"), "half"); // process 1 runs: still being read
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    EXPECT_EQ(hostile::Names(state.path()),
              (std::vector<std::string>{"inbox", "lock", "reader-1.state", "reader-2.state"}));
    EXPECT_EQ(hostile::Names(state.file("inbox")), std::vector<std::string>{"z.cmd.taken.1"});
    VantorSimReset(nullptr, nullptr);
}

TEST(SimHostile, FailedSetActiveIdChangesNothing) {
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    ZentrikSetFieldOffset(2, 7);
    for (short id : {short(99), short(-1), short(32767)}) {
        EXPECT_EQ(ZentrikSetActiveID(id), 0);
        EXPECT_EQ(GetLastLibErr(), 1);
        EXPECT_EQ(ZentrikGetFieldOffset(2), 7) << "the working copy stays";
        EXPECT_EQ(GetActDev(), 0);
    }
    EXPECT_EQ(ZentrikSetActiveID(1), 1);
}

TEST(SimHostile, FaultKnobsFromTheBenchTheToolAndTheTestEntry) {
    ASSERT_EQ(VantorSimReset("reader usb fail-read=1 fail-reset=2\n", nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    EXPECT_EQ(ReadCfg(), 0);
    EXPECT_EQ(GetLastLibErr(), 3);
    EXPECT_EQ(ReadCfg(), 1);
    EXPECT_EQ(ResetFactoryDflts(), 0);
    EXPECT_EQ(ResetFactoryDflts(), 0);
    EXPECT_EQ(ResetFactoryDflts(), 1);
    EXPECT_EQ(VantorSimSetFault(1, "fail-read", 1), 1);
    EXPECT_EQ(ReadCfg(), 0);
    EXPECT_EQ(VantorSimSetFault(1, "nonsense", 1), 0);

    // A slow reader makes every call wait, as the window's busy feedback must show.
    ASSERT_EQ(VantorSimReset("reader usb delay-ms=30\n", nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    const auto start = std::chrono::steady_clock::now();
    GetDevType();
    GetLUID();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(VantorSimSetFault(1, "delay-ms", 0), 1);

    // The tool hands the same knobs to a running library.
    TempDir state;
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    ASSERT_EQ(RunShell(Tool(state.path(), "fail-read 1")), 0);
    ASSERT_EQ(RunShell(Tool(state.path(), "fail-reset 1")), 0);
    EXPECT_EQ(ReadCfg(), 0);
    EXPECT_EQ(ResetFactoryDflts(), 0);
    EXPECT_EQ(ResetFactoryDflts(), 1);
    ASSERT_EQ(RunShell(Tool(state.path(), "delay-ms 20")), 0);
    EXPECT_EQ(ReadCfg(), 1); // takes the command, and from now on every call is slow
    const auto slow = std::chrono::steady_clock::now();
    GetDevType();
    EXPECT_GE(std::chrono::steady_clock::now() - slow, std::chrono::milliseconds(20));
    std::string out;
    EXPECT_EQ(RunShell(Tool(state.path(), "delay-ms 10001 2>&1"), &out), 2);
    EXPECT_NE(out.find("MS from 0 to 10000"), std::string::npos) << out;
    VantorSimReset(nullptr, nullptr);
}

TEST(SimHostile, EveryFailingCallSetsItsError) {
    struct Case {
        const char* what;
        int (*call)();
        int error;
    } cases[] = {
        {"no reader: ReadCfg", [] { return int(ReadCfg()); }, 1},
        {"no reader: GetDevType", [] { return int(GetDevType() >= 0); }, 1},
        {"no reader: GetLUID", [] { return int(GetLUID()); }, 1},
        {"no reader: template", [] { return int(WriteDevCfgToFile("/tmp/x.mag")); }, 1},
    };
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    for (const Case& c : cases) {
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastLibErr(), c.error) << c.what;
    }
    const Case connected[] = {
        {"field 0", [] { return int(ZentrikGetFieldEnable(0)); }, 2},
        {"firmware part 2", [] { return int(GetFirmwareVersion(0, 2)); }, 2},
        {"counter 4", [] { return ZentrikGetSystemInternalCount(4); }, 2},
        {"track 4", [] { return int(ZentrikGetTrackData(4, 1)[0]); }, 2},
        {"null name", [] { return int(GetDevName(nullptr)); }, 2},
        {"null buffer", [] { return QuickReadSerialPort(nullptr, 8); }, 2},
        {"missing template", [] { return int(ReadDevCfgFmFile("/nonexistent.mag")); }, 4},
        {"failing flash", [] { return VantorSimFailFlash(1, 1) ? int(WriteCfg()) : -1; }, 3},
    };
    for (const Case& c : connected) {
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        ASSERT_EQ(ConnectFirst(0), 1);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastLibErr(), c.error) << c.what;
    }
}

TEST(SimHostile, RawDataOfBlankAndMissingTracksIsEmpty) {
    ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    ASSERT_EQ(VantorSimSwipeSample(1, "emptytrack1"), 1);
    for (short track : {short(1), short(3)}) // blank, and not on the card
        for (short decoded : {short(0), short(1)})
            EXPECT_EQ(ZentrikGetTrackData(track, decoded)[0], 0) << track << "," << decoded;
}

TEST(SimHostile, CommandFilesAndBenchMessagesAreStrict) {
    readersim::Command cmd;
    std::string why;
    const std::string head = "vantorsim-command 1\naction swipe\nreader 1\ntrack 1 1\n";
    for (const char* repeated : {"damaged 1\ndamaged 1\n", "bad-lrc 1\nbad-lrc 1\n"}) {
        const std::string text = head + repeated + "end\n";
        EXPECT_FALSE(readersim::ParseCommandText(text.data(), text.size(), &cmd, &why)) << repeated;
    }
    const std::string counted =
        "vantorsim-command 1\naction fail-read\nreader 1\ncount 1\ncount 2\nend\n";
    EXPECT_FALSE(readersim::ParseCommandText(counted.data(), counted.size(), &cmd, &why));

    // A control character of a bench file is shown escaped, never sent to the terminal.
    const std::string bench = "reader usb model=\x1b[2J\n";
    readersim::Bench b;
    EXPECT_FALSE(readersim::ParseBench(bench.data(), bench.size(), &b, &why));
    EXPECT_NE(why.find("\\x1B[2J"), std::string::npos) << why;
    EXPECT_EQ(why.find('\x1b'), std::string::npos);
    // The tool prints it once escaped.
    TempDir dir;
    WriteAll(dir.file("bad.bench"), bench);
    std::string out;
    EXPECT_EQ(RunShell(Tool(dir.path(), "list 2>&1", dir.file("bad.bench")), &out), 1);
    EXPECT_NE(out.find("model: \"\\x1B[2J\""), std::string::npos) << out;
}

} // namespace
