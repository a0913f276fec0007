// zentrikctl and vantorsim in the conditions a hostile tester makes for them, run as a person at
// a shell runs them: a state folder that cannot keep what they change, a stopped program
// holding the readers' lock, an output that cannot be written. Each is a table of command x
// fault; a change claimed must be a change kept, and a failure must say why.
#include "tests/sim/SimTestSupport.h"
#include "tests/support/HostileFiles.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace simtest;

namespace {

struct Result {
    int status = -1;
    std::string out, err;
    double seconds = 0;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether a process has ended (a zombie nobody reaps counts as ended: its locks are gone).
bool Ended(pid_t pid) {
    const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    return kill(pid, 0) != 0 || stat.empty() || Contains(stat, ") Z");
}

class HostileCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(state_.c_str(), 0700), 0);
        // A template that differs from the factory's in every value, so that applying it flashes.
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_USB), 1);
        ChangeEverything();
        for (short f = 9; f <= 11; ++f)
            ZentrikSetFieldKeyCount(f, 8); // as many as a USB reader holds
        ASSERT_EQ(WriteDevCfgToFile(file("t.mag").c_str()), 1);
    }
    void TearDown() override { VantorSimReset(nullptr, nullptr); }

    std::string file(const std::string& name) const { return dir_.file(name); }

    /// Runs "zentrikctl ..." or "vantorsim ..." (the built programs) on the built-in bench and
    /// the state folder `state`, with `env` added to the environment.
    Result Run(const std::string& line, const std::string& state, const std::string& env = "") {
        const size_t blank = line.find(' ');
        const std::string program = line.substr(0, blank);
        const std::string path = program == "zentrikctl" ? ZENTRIKCTL : VANTORSIM_TOOL;
        const std::string cmd =
            "cd '" + dir_.path() +
            "' && env -u VANTORAPI_LIBRARY -u VANTORSIM_BENCH VANTORSIM_STATE='" + state + "' " +
            env + " " + path + line.substr(blank) + " 2>'" + file("stderr") + "'";
        Result r;
        const auto start = std::chrono::steady_clock::now();
        r.status = RunShell(cmd, &r.out);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.err = ReadAll(file("stderr"));
        return r;
    }

    TempDir dir_;
    std::string state_ = dir_.file("state");
};

// A state folder that cannot keep a change: the programs' change is then no change, and they
// say so (exit 1, with the reason) instead of claiming it.
TEST_F(HostileCli, ChangesTheStateFolderCannotKeepFail) {
    struct Fault {
        const char* name;
        bool needsRoot;
        const char* says;
    } const faults[] = {
        {"writable by others", false, "may be written by other users"},
        {"another user's", true, "belongs to another user"},
        {"full disk", true, "No space left on device"},
        {"read-only", true, "Read-only file system"},
    };
    struct Command {
        const char* line;
        const char* claim; // what the program says when it believes the change was made
    } const commands[] = {
        {"vantorsim fail-flash 3", "will fail"},
        {"vantorsim fail-read 1", "will fail"},
        {"vantorsim delay-ms 40", "will take"},
        {"vantorsim unplug", "Unplugged"},
        {"zentrikctl apply t.mag --reader 1", "flashed and verified"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        if (fault.needsRoot && geteuid() != 0)
            continue; // handing a folder to another user and mounting a small disk need root
        for (const Command& c : commands) {
            SCOPED_TRACE(c.line);
            TempDir dir;
            hostile::SmallDisk disk(dir.file("disk"));
            const std::string state = disk.Available() ? disk.path() + "/state" : dir.file("state");
            ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
            // The readers are set up (state files written) before the folder goes bad.
            ASSERT_EQ(Run("vantorsim list", state).status, 0);
            const std::string before = Run("vantorsim list", state).out;
            if (std::string(fault.name) == "writable by others")
                ASSERT_EQ(chmod(state.c_str(), 0777), 0);
            else if (std::string(fault.name) == "another user's")
                ASSERT_EQ(chown(state.c_str(), 65534, 65534), 0);
            else if (!disk.Available())
                GTEST_SKIP() << "mounting a small disk needs root";
            else
                ASSERT_TRUE(hostile::Apply(disk, std::string(fault.name) == "full disk"
                                                     ? hostile::WriteFault::kFullDisk
                                                     : hostile::WriteFault::kReadOnly));
            const Result r = Run(c.line, state);
            EXPECT_EQ(r.status, 1) << r.out << r.err;
            EXPECT_FALSE(Contains(r.out, c.claim)) << r.out;
            EXPECT_TRUE(Contains(r.err, fault.says)) << r.err;
            // Nothing changed for the next program (once the folder is usable again).
            if (std::string(fault.name) == "read-only")
                continue;
            ASSERT_EQ(chmod(state.c_str(), 0700), 0);
            ASSERT_EQ(chown(state.c_str(), geteuid(), getegid()), 0);
            EXPECT_EQ(Run("vantorsim list", state).out, before);
        }
    }
}

// A program stopped (Ctrl-Z) while it holds the readers' lock: every other program waits a
// moment, says who holds it, then gives up with exit 1; the library's calls fail with their
// own error (busy). Once the holder is gone, everything works again.
TEST_F(HostileCli, AStoppedHolderOfTheLockIsNamedAndGivenUpOn) {
    ASSERT_EQ(Run("vantorsim list", state_).status, 0);
    const std::string started = file("probe.out");
    std::string pidText;
    ASSERT_EQ(RunShell("VANTORSIM_STATE='" + state_ + "' " SIM_PROBE " hold-lock >'" + started +
                           "' 2>&1 & echo $!",
                       &pidText),
              0);
    const pid_t holder = static_cast<pid_t>(std::stol(pidText));
    // Until it has the lock and has stopped itself.
    for (int i = 0; i < 1000; ++i) {
        const std::string stat = ReadAll("/proc/" + std::to_string(holder) + "/stat");
        if (Contains(ReadAll(started), "locked") && Contains(stat, ") T"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Contains(ReadAll(started), "locked")) << ReadAll(started);

    const std::string wait = "VANTORSIM_LOCK_WAIT_MS=400";
    const std::string named = "process " + std::to_string(holder) + " (";
    for (const char* line :
         {"zentrikctl list", "zentrikctl apply t.mag --reader 1", "zentrikctl show --reader 1",
          "vantorsim list", "vantorsim fail-flash 1", "vantorsim swipe --no-type --sample iso"}) {
        SCOPED_TRACE(line);
        const Result r = Run(line, state_, wait);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_LT(r.seconds, 10.0);
        for (const char* part :
             {"waiting for the readers", "gave up waiting", "hold-lock", "stopped", "kill -CONT"})
            EXPECT_TRUE(Contains(r.err, part)) << part << " in: " << r.err;
        EXPECT_TRUE(Contains(r.err, named)) << r.err;
        EXPECT_FALSE(Contains(r.out, "verified")) << r.out;
    }
    // A program's own library calls fail the same way, and say why.
    ASSERT_EQ(setenv("VANTORSIM_LOCK_WAIT_MS", "200", 1), 0);
    ASSERT_EQ(VantorSimReset(nullptr, state_.c_str()), 1);
    unsetenv("VANTORSIM_LOCK_WAIT_MS");
    int scratch = 0;
    EXPECT_EQ(USBConnect(&scratch), 0);
    EXPECT_EQ(GetLastLibErr(), VANTOR_ERROR_BUSY);
    EXPECT_TRUE(Contains(VantorSimLastError(), named)) << VantorSimLastError();

    ASSERT_EQ(kill(holder, SIGKILL), 0);
    for (int i = 0; i < 500 && !Ended(holder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Result after = Run("zentrikctl apply t.mag --reader 1", state_, wait);
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    EXPECT_TRUE(Contains(after.out, "flashed and verified")) << after.out;
}

// The same, stopped wherever it happens to be: inside a call (holding the lock) or between two.
// Another program either gets on with its work or gives up naming the stopped one; it never
// hangs.
TEST_F(HostileCli, StoppingAProgramAtAnyMomentNeverHangsTheOthers) {
    ASSERT_EQ(Run("vantorsim list", state_).status, 0);
    std::mt19937 random(std::random_device{}());
    int gaveUp = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::string pidText;
        ASSERT_EQ(RunShell("cd '" + dir_.path() + "' && VANTORSIM_STATE='" + state_ +
                               "' " ZENTRIKCTL " factory-reset --reader usb:1 --yes >/dev/null "
                               "2>&1 & echo $!",
                           &pidText),
                  0);
        const pid_t victim = static_cast<pid_t>(std::stol(pidText));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 150));
        kill(victim, SIGSTOP);
        const Result r =
            Run("zentrikctl show --reader usb:1", state_, "VANTORSIM_LOCK_WAIT_MS=300");
        EXPECT_LT(r.seconds, 10.0);
        if (r.status != 0) {
            ++gaveUp;
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_TRUE(Contains(r.err, "process " + std::to_string(victim) + " (")) << r.err;
        }
        kill(victim, SIGKILL);
        for (int i = 0; i < 500 && !Ended(victim); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("[          ] %d of 20 stopped inside a call\n", gaveUp);
}

// --help, --version and help COMMAND that cannot be written (a full disk, a closed output)
// fail as every other command does.
TEST_F(HostileCli, HelpAndVersionThatCannotBeWrittenFail) {
    std::vector<std::string> programs = {
        std::string(ZENTRIKCTL) + " --help", std::string(ZENTRIKCTL) + " --version",
        std::string(ZENTRIKCTL) + " help apply", std::string(ZENTRIKCTL) + " apply --help",
        std::string(VANTORSIM_TOOL) + " --help"};
#ifdef ZENTRIKCONFIG
    if (access(ZENTRIKCONFIG, X_OK) == 0) {
        programs.push_back(std::string(ZENTRIKCONFIG) + " --help");
        programs.push_back(std::string(ZENTRIKCONFIG) + " --version");
    } else {
        std::printf("[          ] %s not built: its --help is left out\n", ZENTRIKCONFIG);
    }
#endif
    for (const std::string& program : programs) {
        for (const char* output : {">/dev/full", ">&-"}) {
            SCOPED_TRACE(program + " " + output);
            std::string status;
            RunShell(program + " " + output + " 2>'" + file("stderr") + "'; echo $?", &status);
            EXPECT_EQ(status, "1\n");
            EXPECT_TRUE(Contains(ReadAll(file("stderr")), "cannot write"))
                << ReadAll(file("stderr"));
        }
        EXPECT_EQ(RunShell(program + " >/dev/null"), 0) << program;
    }
}

} // namespace
