/*
 * Loads the simulated library once with dlopen and binds each entry to its exported
 * VantorSim-prefixed symbol, then wraps those entries for tests: resetting the bench, reading the
 * call and event logs, getting and setting flash values, and running the command-line tool.
 * SimReset records the bench in shared globals that SimTool reads, so the tool only matches after
 * a reset.
 */
#include "tests/gui/harness/Sim.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

#include <vector>

namespace {
// The bench of the last reset: the tool must run on the same one, since a reader's state in
// the state folder belongs to its bench line.
std::string gBench;
bool gBenchBuiltIn = true;
} // namespace

const SimApi& Sim() {
    // Built on the first call only; if dlopen fails, the entries stay as SimApi leaves them.
    static SimApi api = [] {
        SimApi a;
        void* h = dlopen(ZK_TEST_SIMLIB, RTLD_NOW | RTLD_LOCAL);
        if (!h)
            return a;
#define ZK_SIM(name) a.name = reinterpret_cast<decltype(a.name)>(dlsym(h, "VantorSim" #name));
        ZK_SIM_ENTRIES(ZK_SIM)
#undef ZK_SIM
        return a;
    }();
    return api;
}

void SimReset(const char* bench, const std::string& stateDir) {
    ASSERT_NE(nullptr, Sim().Reset) << "the simulated library has no VantorSimReset";
    ASSERT_EQ(1, Sim().Reset(bench, stateDir.c_str())) << "bench rejected";
    gBenchBuiltIn = bench == nullptr;
    gBench = bench ? bench : "";
}

static std::string ReadText(int (*fn)(char*, int)) {
    if (!fn)
        return {};
    // Asked twice: first with no buffer for the length n, then into n+1 bytes so the terminator
    // fits (n=5 gives a 6-byte buffer).
    int n = fn(nullptr, 0);
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    fn(buf.data(), static_cast<int>(buf.size()));
    return buf.data();
}

std::string SimEvents() {
    if (!Sim().EventLog)
        return {};
    int n = Sim().EventLog(nullptr, 0, 0);
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    Sim().EventLog(buf.data(), static_cast<int>(buf.size()), 0);
    return buf.data();
}

std::string SimCalls() {
    return ReadText(Sim().GetCallLog);
}

int SimFlash(int reader, const char* name) {
    int v = -1;
    // A missing entry fails the check (0, not 1), and -1 is returned.
    EXPECT_EQ(1, Sim().GetFlashValue ? Sim().GetFlashValue(reader, name, &v) : 0) << name;
    return v;
}

void SimSetFlash(int reader, const char* name, int value) {
    EXPECT_EQ(1, Sim().SetFlashValue ? Sim().SetFlashValue(reader, name, value) : 0) << name;
}

int SimTool(const std::string& stateDir, const std::string& args) {
    std::string bench = "-u VANTORSIM_BENCH";
    // The built-in bench unsets VANTORSIM_BENCH; any other is written beside the state folder as a
    // .bench file for the tool.
    if (!gBenchBuiltIn) {
        const std::string file = stateDir + ".bench";
        std::ofstream(file) << gBench;
        bench = "VANTORSIM_BENCH='" + file + "'";
    }
    const std::string cmd = "env " + bench + " VANTORSIM_STATE='" + stateDir + "' " +
                            ZK_TEST_VANTORSIM + " " + args + " >/dev/null";
    return std::system(cmd.c_str());
}
