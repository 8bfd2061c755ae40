#pragma once
// Asset lookup through ordered search paths, the writable directory, and whole-file reads.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are folders tried in order; a relative one is taken from the resource root.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const;
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // Full path of an asset found in the search paths (then the root itself), or "" if absent.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;  // absolute, or an asset name
    std::string getStringFromFile(const std::string& filename) const;  // "" when missing

    // Where saves and captures go; always ends with '/'. Created on first use. Until set it is
    // the folder of the data folder name in the user's data directory that the platform names
    // (Device::getUserDataDirectory), else in the working directory; the working directory
    // itself while no name is given.
    void setWritablePath(const std::string& directory);
    void setDataFolderName(const std::string& name);
    std::string getWritablePath() const;

    // A file system that holds writes in memory until told to keep them (a browser's) is kept
    // by this; every write that must outlive the process (a store commit, a file written
    // atomically) calls persistWrites() once it is complete. Nothing happens until one is set.
    void setPersistence(std::function<void()> persist) { persist_ = std::move(persist); }
    void persistWrites() const {
        if (persist_) persist_();
    }

private:
    std::string resolveInSearchPaths(const std::string& filename) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::string dataFolderName_;
    mutable bool writablePathCreated_ = false;
    mutable bool writablePathFailureLogged_ = false;
    std::function<void()> persist_;
};

}  // namespace engine
