// A second process for the simulated library's tests: it loads the library as the program does
// (bench and state folder from the environment) and runs the steps it is given in order,
// printing one line per result.
//   usb | serial       search readers of that type (serial: every port) and make the first
//                      active; prints the count found
//   length             field 1's length in the working copy
//   set-length N       sets it in the working copy; prints the setter's result
//   readcfg | writecfg | factory
//                      ReadCfg, WriteCfg, ResetFactoryDflts; prints the result
//   poll               the mask of tracks waiting
//   take               the mask, then track 2's characters, then clears the mask (what the
//                      window does with a card)
//   serial-text        the serial text waiting
//   cards              the reader's count of cards read
//   hold-lock          takes the state folder's lock as every library call does, prints
//                      "locked" and stops itself (SIGSTOP): a program stopped inside a call
#include "vantor/VantorApi.h"
#include "readersim/Files.h"

#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <string>

namespace {

int Search(short type) {
    int scratch = 0;
    SetDevTypeSrch(type);
    SetComSrchRange(1, 256);
    const int n = type == 0 ? USBConnect(&scratch) : ComConnect(&scratch);
    if (n > 0)
        SetActDev(0);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        if (step == "usb" || step == "serial") {
            std::printf("%d\n", Search(step == "usb" ? 0 : 1));
        } else if (step == "length") {
            std::printf("%u\n", ZentrikGetFieldLength(1));
        } else if (step == "set-length" && i + 1 < argc) {
            std::printf("%d\n", ZentrikSetFieldLength(
                                    1, static_cast<unsigned short>(std::atoi(argv[++i]))));
        } else if (step == "readcfg") {
            std::printf("%d\n", ReadCfg());
        } else if (step == "writecfg") {
            std::printf("%d\n", WriteCfg());
        } else if (step == "factory") {
            std::printf("%d\n", ResetFactoryDflts());
        } else if (step == "poll") {
            std::printf("%u\n", ZentrikIsDataAvailable());
        } else if (step == "take") {
            const unsigned mask = ZentrikIsDataAvailable();
            const unsigned char* t2 = ZentrikGetTrackData(2, 1);
            std::printf("%u %.*s\n", mask, t2[0] & 0x7F, reinterpret_cast<const char*>(t2 + 1));
            ZentrikClearDataAvailable();
        } else if (step == "serial-text") {
            unsigned char buf[512];
            const int n = QuickReadSerialPort(buf, sizeof buf);
            std::printf("%.*s\n", n, reinterpret_cast<const char*>(buf));
        } else if (step == "hold-lock") {
            readersim::FolderLock lock;
            std::string why;
            if (lock.Lock(readersim::StateFolderFromEnvironment(), readersim::LockWait(), nullptr,
                          &why) != readersim::FolderLock::kLocked) {
                std::fprintf(stderr, "sim_probe: %s\n", why.c_str());
                return 1;
            }
            std::printf("locked\n");
            std::fflush(stdout);
            std::raise(SIGSTOP);
        } else if (step == "cards") {
            std::printf("%u\n", ZentrikGetSystemCardsRead());
        } else {
            std::fprintf(stderr, "sim_probe: unknown step %s\n", step.c_str());
            return 2;
        }
    }
    return 0;
}
