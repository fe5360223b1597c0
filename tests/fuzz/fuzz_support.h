// What every fuzz target shares: a data folder of its own, and the check that no exception reached the game's frame
// loop or a routine, which is a fault of the game whatever the input was.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/fault.h"
#include "engine/core/workers.h"

namespace fuzz {

/// A data folder for the runs of this process, made at the first use and removed at the exit.
inline const std::filesystem::path& RunFolder() {
    struct Folder {
        Folder() {
            std::string name = (std::filesystem::temp_directory_path() / "klondike-fuzz-XXXXXX").string();
            if (!mkdtemp(name.data())) {
                std::perror("mkdtemp");
                std::exit(1);
            }
            Path = name;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
        std::filesystem::path Path;
    };
    static const Folder folder;
    return folder.Path;
}

/// Once the workers are idle, ends the process when anything reached the game's fault list.
inline void AbortOnFaults() {
    engine::Workers::Shared().AwaitIdle();
    if (engine::Faults().empty()) return;
    for (const std::string& fault : engine::Faults()) std::fprintf(stderr, "fault: %s\n", fault.c_str());
    std::abort();
}

}  // namespace fuzz
