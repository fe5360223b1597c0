#include "engine/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::size_t kReadBlock = 64 << 10;

/// Closes a file descriptor with its owner.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int Get() const { return descriptor_; }
    /// Closes now, and answers whether the last bytes written reached the file.
    bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

std::optional<const char*> KindOf(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "no file";
}

std::error_code LastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

}  // namespace

std::optional<const char*> NotAFile(const std::filesystem::path& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
    return KindOf(facts.st_mode);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::uintmax_t limit) {
    // Not blocking: opening a named pipe waits for its writer.
    Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat facts {};
    if (descriptor.Get() < 0 || ::fstat(descriptor.Get(), &facts) != 0) return std::nullopt;
    if (const auto kind = KindOf(facts.st_mode)) {
        Log::Error("{} is {}, not a file, and is not read", file.string(), *kind);
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        Log::Error("{} is larger than the {} bytes that it can hold, and is not read", file.string(), limit);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(facts.st_size) > limit) return tooLarge();
    // The size is only where the file began: one that grows while it is read is read up to its limit.
    std::string bytes;
    bytes.reserve(facts.st_size);
    char block[kReadBlock];
    while (true) {
        const ssize_t count = ::read(descriptor.Get(), block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) return bytes;
        bytes.append(block, count);
        if (bytes.size() > limit) return tooLarge();
    }
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::error_code error = TryWriteFileAtomically(file, bytes);
    if (error) Log::Error("Cannot write {}: {}", file.string(), error.message());
    return !error;
}

bool IsDiskFull(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error == std::make_error_code(std::errc(EDQUOT));
}

namespace {

/// Writes every byte to a new file at `partial`. What stood at that name is a leftover, removed first; a link there is
/// never followed.
std::error_code WriteNew(const std::filesystem::path& partial, std::string_view bytes) {
    if (::unlink(partial.c_str()) != 0 && errno != ENOENT) return LastError();
    Descriptor descriptor(
        ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644));
    if (descriptor.Get() < 0) return LastError();
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor.Get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return LastError();
        bytes.remove_prefix(count);
    }
    if (!descriptor.Close()) return LastError();
    return {};
}

}  // namespace

std::error_code TryWriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path partial = file.string() + ".part";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    error = WriteNew(partial, bytes);
    if (!error) std::filesystem::rename(partial, file, error);
    if (error) ::unlink(partial.c_str());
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
