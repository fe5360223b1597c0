#include "framework/utils/file_utils.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/file.h"
#include "engine/core/log.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework::FileUtils {
namespace {

namespace fs = std::filesystem;

bool Write(std::string_view operation, const Path& file, std::string_view bytes) {
    if (file.empty()) return false;
    if (WriteFileAtomically(file, bytes)) return true;
    Log::Error("{} failed! path = {} with err = {}", operation, file.string(), "the file cannot be written");
    return false;
}

bool Delete(std::string_view operation, const Path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Log::Error("{} failed! path = {} with err: {}", operation, path.string(), error.message());
    return !error;
}

}  // namespace

bool FileExists(const Path& name) {
    std::error_code ignored;
    return fs::is_regular_file(name, ignored);
}

bool DirectoryExists(const Path& dir) {
    std::error_code ignored;
    return fs::is_directory(dir, ignored);
}

bool IsDirectory(const Path& path) {
    return fs::is_directory(fs::canonical(path));
}

bool StaysInsideFolder(std::string_view name) {
    const std::string path = FormatToQuarnPath(std::string(name));
    return !path.empty() && path.front() != '/' && path.find('\0') == std::string::npos &&
           std::ranges::count(Split(path, '/'), "..") == 0;
}

std::string FormatToQuarnPath(std::string path) {
    return ReplaceAll(std::move(path), "\\", "/");
}

std::optional<std::string> FullPathToAssetPath(std::string fullPath) {
    const std::string path = FormatToQuarnPath(std::move(fullPath));
    const std::string folder = Device().ContentFolder.string();
    if (!path.starts_with(folder)) return std::nullopt;
    return std::string(AssetsFolderName) + path.substr(folder.size());
}

std::string GetFileExtension(const Path& path) {
    return ToLower(path.extension().string());
}

void CheckFileAndCreateDirWhenNeeded(const Path& filePath) {
    CheckDirAndCreateWhenNeeded(filePath.parent_path());
}

void CheckDirAndCreateWhenNeeded(const Path& folderPath) {
    if (!folderPath.empty()) fs::create_directories(folderPath);
}

bool SafeWriteAllText(const Path& outFile, std::string_view text) {
    return Write("SafeWriteAllText", outFile, text);
}

bool SafeWriteAllBytes(const Path& outFile, std::string_view outBytes) {
    return Write("SafeWriteAllBytes", outFile, outBytes);
}

std::optional<std::string> SafeReadAllText(const Path& inFile) {
    // Whatever is there is read, so that one that is no file is named by the reader.
    if (std::error_code missing; !fs::exists(inFile, missing)) return std::nullopt;
    auto text = ReadFile(inFile, kLargestTextFile);
    if (!text)
        Log::Error("SafeReadAllText failed! path = {} with err = {}", inFile.string(), "the file cannot be read");
    return text;
}

bool SafeDeleteFile(const Path& filePath) {
    return !FileExists(filePath) || Delete("SafeDeleteFile", filePath);
}

bool SafeDeleteDir(const Path& folderPath) {
    return !DirectoryExists(folderPath) || Delete("SafeDeleteDir", folderPath);
}

void DeleteDirectory(const Path& dirPath) {
    fs::remove_all(dirPath);
}

std::vector<Path> GetSpecifyFilesInFolder(const Path& path, const std::vector<std::string>& extensions, bool exclude) {
    std::vector<Path> files;
    if (path.empty()) return files;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        const bool listed = std::ranges::count(extensions, GetFileExtension(entry.path())) > 0;
        if (entry.is_regular_file() && (extensions.empty() || listed != exclude)) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace Tovrin::Framework::FileUtils
