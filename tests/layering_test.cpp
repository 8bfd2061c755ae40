// The one direction of dependency, read from the sources: engine/ includes only itself; the
// game (Classes/) includes itself and the engine, but neither the planner (Classes/autoplay),
// nor app/, nor platform/; the planner and the platform backends sit on the game; app/ may use
// every layer. The build gives each layer an include folder of its own, which stops most
// crossings at compile time; this catches the rest, such as a path relative to the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string folder;                    // from the source root
    std::vector<std::string> mayReach;     // folders its includes may name
    std::vector<std::string> mayNotReach;  // exceptions inside those folders
};

// The most specific folder that holds a file decides its layer.
const std::vector<Layer> LAYERS = {
    {"engine", {"engine"}, {}},
    {"Classes", {"engine", "Classes"}, {"Classes/autoplay"}},
    {"Classes/autoplay", {"engine", "Classes"}, {}},
    {"platform", {"engine", "Classes", "platform"}, {"Classes/autoplay"}},
    {"app", {"engine", "Classes", "platform", "app"}, {}},
};

// Where an include spelling is looked up besides the including file's folder: the layers
// spell their headers from the source root ("engine/..."), from Classes/ ("scenes/..."), from
// platform/ ("desktop/...") and, for app/, from app/ itself.
const std::vector<std::string> SPELLING_ROOTS = {"", "Classes", "platform", "app"};

bool isWithin(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

const Layer* layerOf(const fs::path& relativeFile) {
    const Layer* found = nullptr;
    for (const Layer& layer : LAYERS)
        if (isWithin(relativeFile, layer.folder) && (!found || layer.folder.size() > found->folder.size()))
            found = &layer;
    return found;
}

bool mayReach(const Layer& layer, const fs::path& relativeTarget) {
    for (const std::string& folder : layer.mayNotReach)
        if (isWithin(relativeTarget, folder)) return false;
    for (const std::string& folder : layer.mayReach)
        if (isWithin(relativeTarget, folder)) return true;
    return false;
}

// Every file of the tree an include could name, relative to the root.
std::vector<fs::path> candidates(const fs::path& root, const fs::path& relativeFile, const std::string& spelling) {
    std::vector<fs::path> bases = {root / relativeFile.parent_path()};
    for (const std::string& spellingRoot : SPELLING_ROOTS) bases.push_back(root / spellingRoot);
    std::vector<fs::path> found;
    for (const fs::path& base : bases) {
        const fs::path path = (base / spelling).lexically_normal();
        std::error_code error;
        if (!fs::is_regular_file(path, error)) continue;
        const fs::path relative = path.lexically_relative(root);
        if (std::find(found.begin(), found.end(), relative) == found.end()) found.push_back(relative);
    }
    return found;
}

// One line per include that crosses a layer's lines, or that names no file of the tree in
// quotes (the project writes outside headers in angle brackets).
std::vector<std::string> layeringViolations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> violations;
    for (const Layer& layer : LAYERS) {
        std::error_code error;
        if (!fs::is_directory(root / layer.folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const fs::path file = entry.path().lexically_relative(root);
            if (layerOf(file) != &layer) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string where = file.string() + ":" + std::to_string(number) + ": ";
                const std::vector<fs::path> targets = candidates(root, file, match[2]);
                if (targets.empty() && match[1] == "\"")
                    violations.push_back(where + match[2].str() + " is no file of the tree");
                for (const fs::path& target : targets)
                    if (!mayReach(layer, target))
                        violations.push_back(where + layer.folder + " may not include " + target.string());
            }
        }
    }
    return violations;
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(Layering, TheSourceTreeKeepsTheDirectionOfDependency) {
    const std::vector<std::string> violations = layeringViolations(WIG_SOURCE_DIR);
    std::string all;
    for (const std::string& violation : violations) all += violation + "\n";
    EXPECT_TRUE(violations.empty()) << all;
}

TEST(Layering, EachCrossingIsFound) {
    struct Case {
        const char* file;
        const char* include;
        bool crosses;
    };
    const Case cases[] = {
        {"engine/scene/node.cpp", "#include \"engine/base/log.h\"", false},
        {"engine/scene/node.cpp", "#include \"log.h\"", true},
        {"engine/scene/node.cpp", "#include \"../../Classes/app/Game.h\"", true},
        {"engine/scene/node.cpp", "#include <app/Game.h>", true},
        {"Classes/scenes/Title.cpp", "#include \"app/Game.h\"", false},
        {"Classes/scenes/Title.cpp", "#include \"engine/base/log.h\"", false},
        {"Classes/scenes/Title.cpp", "#include \"autoplay/Plan.h\"", true},
        {"Classes/scenes/Title.cpp", "#include \"command_line.h\"", true},
        {"Classes/scenes/Title.cpp", "#include \"platform/desktop/Backend.h\"", true},
        {"Classes/autoplay/Plan.cpp", "#include \"scenes/Title.h\"", false},
        {"platform/desktop/Backend.cpp", "#include \"autoplay/Plan.h\"", true},
        {"app/main.cpp", "#include \"autoplay/Plan.h\"", false},
        {"app/main.cpp", "#include \"tests/support/helper.h\"", true},
    };
    for (const Case& c : cases) {
        TempDirectory tree;
        const fs::path root = tree.path();
        for (const char* header : {"engine/base/log.h", "Classes/app/Game.h", "Classes/scenes/Title.h",
                                   "Classes/autoplay/Plan.h", "app/command_line.h",
                                   "platform/desktop/Backend.h", "tests/support/helper.h"})
            writeFile(root / header, "#pragma once\n");
        writeFile(root / c.file, std::string("// a file\n") + c.include + "\n");
        const std::vector<std::string> violations = layeringViolations(root);
        EXPECT_EQ(!violations.empty(), c.crosses) << c.file << ": " << c.include;
        if (!violations.empty()) {
            EXPECT_NE(violations.front().find(std::string(c.file) + ":2:"), std::string::npos);
        }
    }
}
