#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// The one door through which the game reads a file. It takes a regular file, or a link to one, of at most `limit`
/// bytes; anything else at the path, such as a named pipe, a device or a folder, is refused without being waited on,
/// as is a file larger than `limit`, with one line in the log that names the path. Nothing, without a line, when the
/// file is missing or cannot be opened, which the caller tells of.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::uintmax_t limit);

/// What stands at the path when it is there but is no regular file nor a link to one ("a named pipe", "a folder"),
/// found without opening it; nothing for a regular file or a missing one. For files that a library opens itself.
std::optional<const char*> NotAFile(const std::filesystem::path& path);

/// Writes under a temporary name, FILE.part, made anew whatever stood there, and renames, so the file is never seen
/// half written. Missing folders are made. A failure, a short write included, is logged and leaves the old file as
/// it was.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
/// The same, with why it failed, which it leaves to the caller to tell: no error when the file was written.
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
