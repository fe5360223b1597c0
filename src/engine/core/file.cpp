#include "engine/core/file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    return !TryWriteFileAtomically(file, bytes);
}

bool IsDiskFull(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error == std::make_error_code(std::errc(EDQUOT));
}

std::error_code TryWriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path partial = file.string() + ".part";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    std::ofstream stream(partial, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    stream.close();
    if (stream) {
        std::filesystem::rename(partial, file, error);
    } else {
        error.assign(errno ? errno : EIO, std::generic_category());
    }
    if (!error) return {};

    Log::Error("Cannot write {}: {}", file.string(), error.message());
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return error;
}

namespace {

constexpr std::string_view kDamagedSuffix = ".damaged-";

/// The copies of a file that were set aside before, and the highest number among them.
struct KeptCopies {
    std::vector<std::filesystem::path> Files;
    int Highest = 0;
};

KeptCopies FindKeptCopies(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string().append(kDamagedSuffix);
    KeptCopies copies;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        int number = 0;
        const auto [last, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (failure != std::errc() || last != digits.data() + digits.size()) continue;
        copies.Files.push_back(entry->path());
        copies.Highest = std::max(copies.Highest, number);
    }
    return copies;
}

}  // namespace

std::filesystem::path DamagedCopy(const std::filesystem::path& file, int number) {
    return fmt::format("{}{}{}", file.string(), kDamagedSuffix, number);
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    const KeptCopies older = FindKeptCopies(file);
    std::error_code error;
    const std::filesystem::path kept = DamagedCopy(file, older.Highest + 1);
    std::filesystem::rename(file, kept, error);
    if (error) {
        Log::Error("Cannot set {} aside: {}", file.string(), error.message());
        return std::nullopt;
    }
    // Only the newest copy is kept, so that a file that keeps coming back damaged does not fill the disk.
    for (const auto& copy : older.Files) {
        if (!std::filesystem::remove(copy, error) && error)
            Log::Warning("Cannot remove the older copy {}: {}", copy.string(), error.message());
    }
    return kept;
}

}  // namespace engine
