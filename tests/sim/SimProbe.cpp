// A second process for the simulated library's tests: it loads the library as the program does
// (bench and state folder from the environment), connects to the first USB reader and reads or
// flashes field 1's length.
//   sim_probe read            prints the length
//   sim_probe write LENGTH    sets it and flashes; prints WriteCfg's result
#include "vantor/VantorApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int scratch = 0;
    SetDevTypeSrch(0);
    USBConnect(&scratch);
    if (SetActDev(0) == 0) {
        std::fprintf(stderr, "no USB reader\n");
        return 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "read") == 0) {
        std::printf("%u\n", ZentrikGetFieldLength(1));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        ZentrikSetFieldLength(1, static_cast<unsigned short>(std::atoi(argv[2])));
        std::printf("%d\n", WriteCfg());
        return 0;
    }
    std::fprintf(stderr, "usage: sim_probe read | write LENGTH\n");
    return 2;
}
