#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Writes under a temporary name and renames, so the file is never seen half written. Missing folders are made.
/// A failure is logged and leaves the old file as it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
/// The same, with why it failed: no error when the file was written.
std::error_code TryWriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
/// Whether a failed write may pass once the disk has room again.
bool IsDiskFull(const std::error_code& error);

/// The name of the Nth copy of a file that was set aside as one that cannot be used: "FILE.damaged-N".
std::filesystem::path DamagedCopy(const std::filesystem::path& file, int number);

/// Renames a file that cannot be used to its next damaged copy, N one past the copies kept before, so that nothing in
/// it is lost and the name is free for a sound copy; the older copies go. Returns the new name; nothing, with an error
/// in the log, when the rename fails.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace engine
