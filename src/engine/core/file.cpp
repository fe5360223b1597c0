#include "engine/core/file.h"

#include <cerrno>
#include <fstream>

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
    if (!error) return true;

    Log::Error("Cannot write {}: {}", file.string(), error.message());
    std::filesystem::remove(partial, error);
    return false;
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    std::filesystem::path kept;
    for (int number = 1; kept.empty() || std::filesystem::exists(kept); ++number) {
        kept = file.string() + ".damaged-" + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(file, kept, error);
    if (!error) return kept;
    Log::Error("Cannot set {} aside: {}", file.string(), error.message());
    return std::nullopt;
}

}  // namespace engine
