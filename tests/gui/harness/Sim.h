// The simulated reader library as the tests see it: the same loaded copy the main window uses
// (dlopen of the same path gives the same library), reached through its VantorSim* entries.
#pragma once

#include "readersim/VantorSim.h"

#include <string>

/// The simulator entries the tests use, listed once.
#define ZK_SIM_ENTRIES(X)                                                                          \
    X(Reset)                                                                                       \
    X(Swipe)                                                                                       \
    X(SwipeSample)                                                                                 \
    X(FailFlash)                                                                                   \
    X(SetFault)                                                                                    \
    X(Unplug) X(EventLog) X(ClearEventLog) X(CallLog) X(GetCallLog) X(GetFlashValue)               \
        X(SetFlashValue)

struct SimApi {
#define ZK_SIM(name) decltype(&::VantorSim##name) name = nullptr;
    ZK_SIM_ENTRIES(ZK_SIM)
#undef ZK_SIM
};

/// The simulator's extra entry points (the library is loaded on first use).
const SimApi& Sim();

/// Starts the simulator over with this bench text (null: one USB reader, then one serial
/// reader on COM3) and a state folder of its own.
void SimReset(const char* bench, const std::string& stateDir);
/// LED changes, beeps, flashes...: one event per line.
std::string SimEvents();
/// Entry points called since recording began: one line per call.
std::string SimCalls();
/// One value of a reader's flash (reader counted from 1 on the bench).
int SimFlash(int reader, const char* name);
void SimSetFlash(int reader, const char* name, int value);
/// Runs the vantorsim tool as a person would, in a process of its own, on the simulator's state
/// folder stateDir and the bench of the last SimReset. Returns its exit status.
int SimTool(const std::string& stateDir, const std::string& args);
