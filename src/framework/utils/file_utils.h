#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/namespaces.h"

/// Files by full path. The operations named Safe never throw: they log the error and answer false or nothing.
namespace Tovrin::Framework::FileUtils {

using Path = std::filesystem::path;

inline constexpr std::string_view AssetsFolderName = "Assets";
/// The most bytes of a text file, a configuration or a list: many times the largest that the server sends.
inline constexpr std::uintmax_t kLargestTextFile = 8 << 20;

bool FileExists(const Path& name);
bool DirectoryExists(const Path& dir);
/// Throws when there is nothing at the path.
bool IsDirectory(const Path& path);
/// Whether a name from outside, joined to a folder, names something inside that folder.
bool StaysInsideFolder(std::string_view name);

/// Turns back slashes into forward slashes.
std::string FormatToQuarnPath(std::string path);
/// "Assets/..." for a path in the content folder.
std::optional<std::string> FullPathToAssetPath(std::string fullPath);
/// With its dot, in lower case.
std::string GetFileExtension(const Path& path);

void CheckFileAndCreateDirWhenNeeded(const Path& filePath);
void CheckDirAndCreateWhenNeeded(const Path& folderPath);

/// Makes the folder when needed, and replaces the file whole or not at all.
bool SafeWriteAllText(const Path& outFile, std::string_view text);
bool SafeWriteAllBytes(const Path& outFile, std::string_view outBytes);
std::optional<std::string> SafeReadAllText(const Path& inFile);
/// True also when there was nothing to delete.
bool SafeDeleteFile(const Path& filePath);
bool SafeDeleteDir(const Path& folderPath);
void DeleteDirectory(const Path& dirPath);

/// The files below a folder, sorted; with extensions, only those that have one of them, or with `exclude` none.
std::vector<Path> GetSpecifyFilesInFolder(const Path& path, const std::vector<std::string>& extensions = {},
                                          bool exclude = false);

}  // namespace Tovrin::Framework::FileUtils
