#pragma once
// Asset lookup through ordered search paths, the writable directory, and whole-file reads.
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

    // Where saves and captures go; always ends with '/'. Created on first use.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

private:
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
