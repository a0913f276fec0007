// zentrikctl: configures a fleet of card readers from the command line, through the same reader
// library and configuration code as the window. wxBase only: no display is needed.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Library.h"
#include "platform/Version.h"
#include "reader/Device.h"

#include <wx/init.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // One line of progress per reader must show as it happens, also in a pipe or a log.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> args(argv + 1, argv + argc);
    cli::Command command;
    std::string error;
    if (!cli::ParseCommandLine(args, &command, &error)) {
        std::fprintf(stderr, "zentrikctl: %s\n", error.c_str());
        return cli::kExitUsage;
    }
    if (command.version || command.help) {
        if (command.version)
            std::printf("zentrikctl %s\n", kProgramVersion);
        else
            std::fputs(cli::HelpText(command.verb).c_str(), stdout);
        // A help nobody received (a full disk, a closed pipe) fails, as every command does.
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "zentrikctl: cannot write the output: %s\n",
                         errno ? std::strerror(errno) : "write error");
            return cli::kExitFailed;
        }
        return cli::kExitOk;
    }

    // The token conversions use wx strings; wxBase wants its start-up for them.
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fputs("zentrikctl: cannot start the wxWidgets base library\n", stderr);
        return cli::kExitUsage;
    }
    std::unique_ptr<Device> device = cli::OpenLibrary(command.library, &error);
    if (!device) {
        std::fprintf(stderr, "zentrikctl: %s\n", error.c_str());
        return cli::kExitUsage;
    }
    return cli::RunCommand(command, *device, stdout, stderr);
}
