// The installed game: `cmake --install` into a fresh prefix, and the Debian package unpacked into
// a scratch root (dpkg -x, so nothing on the machine changes). Either tree holds the game, its
// assets, the manual page, the launcher's entry, its icons and the software centre's description,
// and the game started from an unrelated folder finds its assets beside itself and plays, saving
// into the user's data directory.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/network/curl_library.h"
#include "engine/render/font_library.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

namespace {

int run(const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
        pclose(pipe);
    }
    return output;
}

std::string lineValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return "";
}

// The desktop folders of an installed tree, with the launcher's entry naming the program and an
// icon that exists at every size, each rendered at its own size.
void expectDesktopFilesIn(const std::string& prefix) {
    const std::string share = prefix + "/share/";
    EXPECT_TRUE(std::filesystem::exists(share + "catch-the-wig/manifest.txt"));
    EXPECT_TRUE(std::filesystem::exists(share + "man/man6/catch_the_wig.6.gz"));
    const std::string entry = fileContents(share + "applications/com.tarvolin.catchthewig.desktop");
    ASSERT_FALSE(entry.empty());
    EXPECT_TRUE(std::filesystem::exists(prefix + "/bin/" + lineValue(entry, "Exec=")));
    const std::string icon = lineValue(entry, "Icon=");
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        const std::string path = share + "icons/hicolor/" + dimensions + "/apps/" + icon + ".png";
        SDL_Surface* picture = IMG_Load(path.c_str());
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_EQ(picture->w, size) << path;
        EXPECT_EQ(picture->h, size) << path;
        SDL_FreeSurface(picture);
    }
    const std::string metainfo = fileContents(share + "metainfo/com.tarvolin.catchthewig.metainfo.xml");
    EXPECT_NE(metainfo.find("<release version=\"" + std::string(WIG_VERSION) + "\""), std::string::npos)
        << "the newest release of the description is not the game's version " << WIG_VERSION;
}

// Started as a player would from the launcher: no resource folder named, no data folder given,
// a home of its own; the game plays headless, writes its last frame and saves under
// $XDG_DATA_HOME/catch-the-wig.
void expectInstalledGamePlays(const std::string& prefix, const TempDirectory& dir) {
    const std::string elsewhere = dir.path() + "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::string home = dir.path() + "home";
    EXPECT_EQ(run("cd " + elsewhere + " && env -u WIG_RESOURCES -u WIG_CONFIG HOME=" + home + " XDG_DATA_HOME=" + home +
                  "/data " + prefix + "/bin/catch_the_wig --headless --seconds 2 --screenshot shot.png"),
              0);
    SDL_Surface* shot = IMG_Load((elsewhere + "/shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    SDL_FreeSurface(shot);
    EXPECT_TRUE(std::filesystem::exists(home + "/data/catch-the-wig/settings.sqlite"));
}

// The package names of a Depends field, without their versions.
std::set<std::string> packageNames(const std::string& depends) {
    std::set<std::string> names;
    std::istringstream items(depends);
    for (std::string item; std::getline(items, item, ',');) {
        const size_t start = item.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        names.insert(item.substr(start, item.find_first_of(" (|", start) - start));
    }
    return names;
}

// Every program and shared module below the folder.
std::vector<std::filesystem::path> elfFilesBelow(const std::string& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        if (entry.is_regular_file() && fileContents(entry.path().string()).rfind("\x7f" "ELF", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// The packages that own a shared library the program or module links directly.
std::set<std::string> ownersOfLinkedLibraries(const std::string& program) {
    std::set<std::string> needed;
    std::istringstream dynamic(outputOf("objdump -p " + program));
    for (std::string word; dynamic >> word;)
        if (word == "NEEDED" && dynamic >> word) needed.insert(word);
    std::set<std::string> owners;
    std::istringstream resolved(outputOf("ldd " + program));
    for (std::string line; std::getline(resolved, line);) {
        std::istringstream words(line);
        std::string library, arrow, path;
        if (!(words >> library >> arrow >> path) || arrow != "=>" || !needed.count(library)) continue;
        // By the real file's folder and name: the library's own package ships it, in /lib or in
        // /usr/lib (one path each, whichever the loader reports), and other architectures'
        // copies of it lie in other folders.
        const std::filesystem::path file = std::filesystem::canonical(path);
        const std::string pattern = "*/" + file.parent_path().filename().string() + "/" + file.filename().string();
        std::istringstream found(outputOf("dpkg -S '" + pattern + "'"));
        for (std::string owner; std::getline(found, owner);) owners.insert(owner.substr(0, owner.find_first_of(":,")));
        needed.erase(library);
    }
    EXPECT_TRUE(needed.empty()) << "ldd does not resolve " << *needed.begin();
    return owners;
}

}  // namespace

TEST(Install, TheInstalledGameFindsItsAssetsBesideItselfAndPlays) {
    TempDirectory dir;
    const std::string prefix = dir.path() + "prefix";
    ASSERT_EQ(run(std::string(WIG_CMAKE_COMMAND) + " --install " + WIG_BINARY_DIR + " --prefix " + prefix), 0);
    expectDesktopFilesIn(prefix);
    expectInstalledGamePlays(prefix, dir);
}

TEST(Install, TheDebianPackageUnpacksIntoAScratchRootAndItsGamePlays) {
    TempDirectory dir;
    ASSERT_EQ(run(std::string(WIG_CPACK_COMMAND) + " -G DEB -B " + dir.path() + "package --config " + WIG_BINARY_DIR +
                  "/CPackConfig.cmake"),
              0);
    const std::string deb = outputOf("ls " + dir.path() + "package/catch-the-wig_*.deb");
    ASSERT_FALSE(deb.empty());
    const std::string file = deb.substr(0, deb.find('\n'));
    const std::string control = outputOf("dpkg-deb -f " + file);
    EXPECT_EQ(lineValue(control, "Package: "), "catch-the-wig");
    EXPECT_EQ(lineValue(control, "Version: "), WIG_VERSION);
    EXPECT_EQ(lineValue(control, "Section: "), "games");
    EXPECT_FALSE(lineValue(control, "Maintainer: ").empty());

    const std::string root = dir.path() + "root";
    ASSERT_EQ(run("dpkg -x " + file + " " + root), 0);
    const std::string prefix = root + "/usr";
    const std::set<std::string> depends = packageNames(lineValue(control, "Depends: "));
    EXPECT_TRUE(depends.count("fonts-mplus")) << "the font the game draws with";
    // libcurl and the font renderer are loaded by name, so no program links them and
    // dpkg-shlibdeps cannot see them.
    for (const char* loadedByName : {engine::kCurlLibraryName, engine::kFontLibraryName}) {
        const std::string owner = outputOf(std::string("dpkg -S '*/") + loadedByName + "'");
        ASSERT_FALSE(owner.empty()) << loadedByName;
        EXPECT_TRUE(depends.count(owner.substr(0, owner.find_first_of(":,")))) << owner;
    }
    const std::vector<std::filesystem::path> shipped = elfFilesBelow(prefix);
    EXPECT_TRUE(std::count(shipped.begin(), shipped.end(), prefix + "/bin/catch_the_wig"));
    for (const std::filesystem::path& file : shipped)
        for (const std::string& owner : ownersOfLinkedLibraries(file.string()))
            EXPECT_TRUE(depends.count(owner)) << owner << " is linked by " << file << " but not a dependency";
    // A module the game loads on demand is found only when it asks; a missing install rule would
    // go unseen by a headless start.
    for (const auto& entry : std::filesystem::directory_iterator(WIG_BINARY_DIR)) {
        if (entry.path().extension() != ".so") continue;
        EXPECT_TRUE(std::any_of(shipped.begin(), shipped.end(),
                                [&](const auto& file) { return file.filename() == entry.path().filename(); }))
            << entry.path().filename() << " is built but not in the package";
    }

    expectDesktopFilesIn(prefix);
    EXPECT_EQ(run("desktop-file-validate " + prefix + "/share/applications/com.tarvolin.catchthewig.desktop"), 0);
    EXPECT_EQ(run("appstreamcli validate --no-net " + prefix + "/share/metainfo/com.tarvolin.catchthewig.metainfo.xml"),
              0);
    expectInstalledGamePlays(prefix, dir);
}
