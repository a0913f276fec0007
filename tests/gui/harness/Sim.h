// The simulated reader library as the tests see it: the same loaded copy the main window uses
// (dlopen of the same path gives the same library), reached through its VantorSim* entries.
#pragma once

#include "readersim/VantorSim.h"

#include <string>

struct SimApi {
#define ZK_SIM(name) decltype(&::VantorSim##name) name = nullptr;
    ZK_SIM(Reset)
    ZK_SIM(Swipe)
    ZK_SIM(SwipeSample)
    ZK_SIM(FailFlash)
    ZK_SIM(Unplug)
    ZK_SIM(EventLog)
    ZK_SIM(ClearEventLog)
    ZK_SIM(CallLog)
    ZK_SIM(GetCallLog)
    ZK_SIM(GetFlashValue)
    ZK_SIM(SetFlashValue)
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
