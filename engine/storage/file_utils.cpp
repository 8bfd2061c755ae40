/*
 * Resolves asset names to paths, reads whole files and provides the folder for saves. Directories
 * are stored with a trailing slash, so paths are built by plain concatenation. Lookup checks the
 * disk on every call and caches nothing, while the writable folder is remembered once it has been
 * created.
 */
#include "engine/storage/file_utils.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/device/device.h"

namespace engine {
namespace {

// An empty path stays empty rather than becoming "/", so an unset root still means the working
// directory and an empty writable path still means the default.
std::string asDirectory(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The error_code overload reports failure without throwing, so a missing or unreadable path gives
// false. A directory gives false too.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// With user data directory "/data" and name "game" this gives "/data/game/"; with no user data
// directory it gives "./game/".
std::string defaultWritablePath(const std::string& folderName) {
    if (folderName.empty()) return "./";
    const std::string userData = Device::getUserDataDirectory();
    return (userData.empty() ? std::string("./") : asDirectory(userData)) + asDirectory(folderName);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& directory) { resourceRoot_ = asDirectory(directory); }

const std::string& FileUtils::getResourceRoot() const { return resourceRoot_; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string directory = asDirectory(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), directory);
    } else {
        searchPaths_.push_back(directory);
    }
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return searchPaths_; }

std::string FileUtils::resolveInSearchPaths(const std::string& filename) const {
    // Relative search paths are taken from the root at lookup time, so the order in which
    // the root and the paths are set does not matter.
    for (const std::string& path : searchPaths_) {
        // With root "assets/" and search path "hd/", "a.png" is tried as "assets/hd/a.png". An
        // absolute search path is used without the root. The first regular file found wins, so a
        // path added at the front overrides later ones.
        const std::string candidate = (isAbsolute(path) ? path : resourceRoot_ + path) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    const std::string candidate = resourceRoot_ + filename;
    return isRegularFile(candidate) ? candidate : "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // Returned without checking the disk, so a non-empty result does not prove that an absolute
    // path exists.
    if (isAbsolute(filename)) return filename;
    return resolveInSearchPaths(filename);
}

bool FileUtils::isFileExist(const std::string& path) const {
    // Checked here directly, because fullPathForFilename() would return an absolute path even for
    // a missing file.
    if (isAbsolute(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream contents;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still returns "",
    // the same result as for a missing file.
    contents << in.rdbuf();
    return contents.str();
}

void FileUtils::setDataFolderName(const std::string& name) {
    dataFolderName_ = name;
    writablePathCreated_ = false;
}

// Clears both flags, so the new folder is created on the next request and a failure there is
// logged even if an earlier folder's was.
void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = asDirectory(directory);
    writablePathCreated_ = false;
    writablePathFailureLogged_ = false;
}

// Creation is tried again on each call until it succeeds, but a repeated failure is logged once.
// The path is returned even when the folder could not be made, so callers find out when they open
// a file in it.
std::string FileUtils::getWritablePath() const {
    const std::string path = writablePath_.empty() ? defaultWritablePath(dataFolderName_) : writablePath_;
    if (!writablePathCreated_) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error && !writablePathFailureLogged_) {
            writablePathFailureLogged_ = true;
            log("FileUtils: cannot create writable directory %s: %s", path.c_str(), error.message().c_str());
        } else if (!error) {
            writablePathCreated_ = true;
        }
    }
    return path;
}

}  // namespace engine
