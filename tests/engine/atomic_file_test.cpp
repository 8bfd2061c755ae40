/*
 * Writes files through writeFileAtomically and checks the target, the ".part" temporary beside it,
 * the error text and the calls to the persistence hook, for a write that succeeds and one that
 * cannot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/atomic_file.h"
#include "engine/storage/file_utils.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

// Each complete write is handed to the file system's persistence (a browser's storage) once.
TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDirectory dir;
    const std::string path = dir.path() + "picture.png";
    int persisted = 0;
    engine::FileUtils::getInstance()->setPersistence([&persisted] { ++persisted; });
    std::string error;
    // The length 9 counts the zero byte (3 + 1 + 5); without it the string would end at "old". The
    // shorter "new" must then leave no tail of these bytes.
    ASSERT_TRUE(engine::writeFileAtomically(path, std::string("old\0bytes", 9), error)) << error;
    ASSERT_TRUE(engine::writeFileAtomically(path, "new", error)) << error;
    // The hook refers to a local counter but sits in a shared object, so it is taken out before
    // the test ends.
    engine::FileUtils::getInstance()->setPersistence(nullptr);
    EXPECT_EQ(fileContents(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_EQ(persisted, 2);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAsItWasAndSaysWhy) {
    TempDirectory dir;
    const std::string path = dir.path() + "picture.png";
    std::ofstream(path) << "old";
    // The temporary cannot be made where a folder of its name stands.
    std::filesystem::create_directory(path + ".part");
    int persisted = 0;
    engine::FileUtils::getInstance()->setPersistence([&persisted] { ++persisted; });
    std::string error;
    EXPECT_FALSE(engine::writeFileAtomically(path, "new", error));
    engine::FileUtils::getInstance()->setPersistence(nullptr);
    // A failed write has nothing to persist.
    EXPECT_EQ(persisted, 0);
    EXPECT_EQ(fileContents(path), "old");
    EXPECT_NE(error.find(path), std::string::npos) << error;
}
