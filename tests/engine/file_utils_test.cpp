/*
 * Checks how FileUtils resolves names to paths and reads files, using real files under a temporary
 * directory. The fixture puts a fresh state into the singleton before each test, aims its resource
 * root at that directory and restores the earlier state afterwards. Tests give same-named files
 * different contents, so the text read back tells which place was picked. The last two tests cover
 * the writable path, set outright or built from the platform's data directory.
 */
#include "engine/storage/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/device/device.h"
#include "engine/device/device_services.h"
#include "tests/support/temp_directory.h"

namespace {

// Parent folders come first because an ofstream does not create them. Binary mode keeps line ends
// as given, and the temporary stream closes the file before the call returns.
void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// The singleton is shared by every test; each one starts from a clean lookup state.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        // The copy has to be taken before the reset on the next line, since TearDown assigns it
        // back into the same object.
        saved = *files;
        *files = engine::FileUtils();
        files->setResourceRoot(root.path() + "Resources");
    }
    void TearDown() override { *files = saved; }

    TempDirectory root;
    engine::FileUtils* files = nullptr;
    engine::FileUtils saved;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    const std::string resources = root.path() + "Resources/";
    writeFile(resources + "artworks/Game/katsura.png", "from artworks");
    writeFile(resources + "Game/katsura.png", "from root");
    writeFile(resources + "hd/Game/only-hd.png", "from hd");
    writeFile(root.path() + "elsewhere/Game/katsura.png", "from absolute path");

    EXPECT_EQ(files->getStringFromFile("Game/katsura.png"), "from root");
    files->addSearchPath("artworks");
    EXPECT_EQ(files->fullPathForFilename("Game/katsura.png"), resources + "artworks/Game/katsura.png");
    // The true puts this folder ahead of artworks, while hd/ below joins at the end.
    files->addSearchPath(root.path() + "elsewhere", true);
    files->addSearchPath("hd/");
    // Stored paths end in one slash whether or not they were given with it.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root.path() + "elsewhere/", "artworks/", "hd/"}));
    EXPECT_EQ(files->getStringFromFile("Game/katsura.png"), "from absolute path");
    EXPECT_EQ(files->getStringFromFile("Game/only-hd.png"), "from hd");
}

TEST_F(FileUtilsTest, MissingFilesAndAbsolutePaths) {
    writeFile(root.path() + "outside.txt", "absolute");
    // Made so that the check on "Game" below meets a real folder rather than a missing name.
    std::filesystem::create_directories(root.path() + "Resources/Game");

    EXPECT_EQ(files->fullPathForFilename("Game/missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_FALSE(files->isFileExist("Game/missing.png"));
    EXPECT_FALSE(files->isFileExist("Game"));  // a folder is not a file
    EXPECT_EQ(files->getStringFromFile("Game/missing.png"), "");

    EXPECT_EQ(files->fullPathForFilename(root.path() + "outside.txt"), root.path() + "outside.txt");
    EXPECT_TRUE(files->isFileExist(root.path() + "outside.txt"));
    EXPECT_FALSE(files->isFileExist(root.path() + "absent.txt"));
    EXPECT_EQ(files->getStringFromFile(root.path() + "outside.txt"), "absolute");
}

TEST_F(FileUtilsTest, ReadsBinaryContentsWhole) {
    // The length is passed because a plain C string would end at the zero after a; the zero and
    // the line end count towards the six bytes.
    const std::string bytes("a\0b\r\n\xff", 6);
    writeFile(root.path() + "Resources/blob.bin", bytes);
    EXPECT_EQ(files->getStringFromFile("blob.bin"), bytes);
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    const std::string data = root.path() + "data/nested";
    files->setWritablePath(data);
    EXPECT_EQ(files->getWritablePath(), data + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

namespace {

// A platform that keeps application data in a folder of the test's.
struct DataFolderServices : engine::DeviceServices {
    explicit DataFolderServices(std::string folder) : folder(std::move(folder)) {}
    bool openURL(const std::string&) override { return false; }
    std::string userDataDirectory() override { return folder; }
    std::string folder;
};

}  // namespace

TEST_F(FileUtilsTest, UntilSetTheWritablePathIsTheNamedFolderInThePlatformsDataDirectory) {
    DataFolderServices services(root.path() + "userdata");
    engine::Device::setServices(&services);
    files->setDataFolderName("a-game");
    EXPECT_EQ(files->getWritablePath(), root.path() + "userdata/a-game/");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "userdata/a-game"));
    // Device holds the address of a local, so it is cleared before that local goes. EXPECT carries
    // on after a failure, so this line is still reached.
    engine::Device::setServices(nullptr);
}
