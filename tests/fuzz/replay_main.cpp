// Stands in for libFuzzer's main in the ordinary builds: runs each committed case through the target once.
// Arguments are files, or folders whose files (not those of their subfolders) are run in the order of their names.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so that a target without an initializer still links; the address is then null, which main
// tests before calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// False means only that the file could not be read; what the target returns is ignored.
bool Run(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
    // Flushed before the target runs, since a crash would lose buffered output and with it the
    // name of the case at fault.
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    // False from the start without arguments, so that running nothing fails; later one unreadable
    // path clears it, while the remaining cases still run.
    bool read = argc > 1;
    int ran = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        std::error_code error;
        // A missing path is no directory either, so it goes to Run, which reports it.
        if (!fs::is_directory(given, error)) {
            if (Run(given)) {
                ++ran;
            } else {
                read = false;
            }
            continue;
        }
        std::vector<fs::path> files;
        // If the folder cannot be opened, the iterator starts at its end and error is set.
        for (const fs::directory_entry& entry : fs::directory_iterator(given, error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "cannot read %s: %s\n", given.c_str(), error.message().c_str());
            read = false;
        }
        // Directory iteration has no specified order.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (Run(file)) {
                ++ran;
            } else {
                read = false;
            }
        }
    }
    std::printf("ran %d cases\n", ran);
    if (argc <= 1) std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
    // An empty folder still gives 0, after "ran 0 cases".
    return read ? 0 : 1;
}
