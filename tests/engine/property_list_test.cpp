/*
 * Checks the property list reader on fixture files and on texts built in memory. One shared set of
 * expectations is applied to an XML and a binary file, so both forms must give the same tree. The
 * other tests pin down how absence is reported: a wrong kind, a missing key or unreadable input
 * gives an empty result that the caller can test.
 */
#include "engine/data/property_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fixture(const std::string& name) {
    return std::string(WIG_SOURCE_DIR) + "/tests/fixtures/property_list/" + name;
}

// An ASSERT here returns from this helper alone, so the binary file is still checked when the XML
// one fails.
void expectMixedContent(const engine::PropertyValue& root) {
    const auto* entries = root.dictionary();
    ASSERT_NE(entries, nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : *entries) keys.push_back(entry.first);
    // The keys are not in alphabetical order, so a reader that sorted them would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"zebra", "apple", "mango", "flags", "nested", "blob"}));

    EXPECT_EQ(root.find("zebra")->text(), "{1,2}");
    EXPECT_EQ(root.find("apple")->integer(), -7);
    EXPECT_EQ(root.find("mango")->real(), 2.5);
    EXPECT_EQ(root.find("apple")->real(), -7.0) << "an integer also reads as a real";
    const auto* flags = root.find("flags")->array();
    ASSERT_NE(flags, nullptr);
    ASSERT_EQ(flags->size(), 2u);
    EXPECT_EQ((*flags)[0].boolean(), true);
    EXPECT_EQ((*flags)[1].boolean(), false);
    EXPECT_EQ(root.find("nested")->find("count")->integer(), 3);
    EXPECT_TRUE(root.find("blob")->isNone()) << "data is a kind we do not read";
}

TEST(PropertyList, ReadsXmlAndBinaryAlikeInFileOrder) {
    expectMixedContent(engine::readPropertyListFile(fixture("mixed.plist")));
    expectMixedContent(engine::readPropertyListFile(fixture("mixed_binary.plist")));
}

TEST(PropertyList, WrongKindReadsAsAbsent) {
    const auto root = engine::readPropertyListFile(fixture("mixed.plist"));
    EXPECT_FALSE(root.find("zebra")->integer());
    // Conversion goes one way: the integer -7 reads as a real, but the real 2.5 is not cut down to
    // 2.
    EXPECT_FALSE(root.find("mango")->integer());
    EXPECT_FALSE(root.find("apple")->text());
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(root.find("zebra")->find("anything"), nullptr);
    EXPECT_EQ(root.find("flags")->dictionary(), nullptr);
}

TEST(PropertyList, UnreadableInputGivesNone) {
    EXPECT_TRUE(engine::readPropertyListFile(fixture("garbage.plist")).isNone());
    EXPECT_TRUE(engine::readPropertyListFile(fixture("no_such_file.plist")).isNone());
    EXPECT_TRUE(engine::parsePropertyList("").isNone());
    EXPECT_TRUE(engine::parsePropertyList("<plist><dict><key>a</key>").isNone());
}

}  // namespace

// The plist library aborts on a zero byte in a text or a key; such files are damaged and refused.
TEST(PropertyList, RefusesATextOrKeyWithAZeroByteInsideInsteadOfAborting) {
    // The length is passed because the zero byte would otherwise end the string: 8 + 1 + 9 = 18
    // bytes.
    const std::string xmlText("<string>\0</string>", 18);
    // A binary file whose one-entry dictionary has the key "a\0" (ASCII, two bytes).
    const std::string binaryKey = [] {
        std::string b = "bplist00";
        b += std::string("\xD1\x01\x02", 3);  // dictionary of one: key object 1, value object 2
        // The literal is split because "\x52a" would be read as one hex escape.
        b += std::string("\x52" "a\0", 3);     // ASCII text of two bytes
        b += std::string("\x09", 1);            // true
        b += std::string("\x08\x0B\x0E", 3);  // offset table: objects at 8, 11 and 14
        // The bytes left zero matter too: they make object 0, the dictionary, the root.
        std::string trailer(32, '\0');
        trailer[6] = 1;                         // offsets of one byte
        trailer[7] = 1;                         // object references of one byte
        trailer[15] = 3;                        // three objects
        trailer[31] = 15;                       // the offset table starts at 15
        return b + trailer;
    }();
    for (const std::string& damaged : {xmlText, binaryKey}) {
        EXPECT_TRUE(engine::parsePropertyList(damaged).isNone());
    }
}

TEST(PropertyList, GivesNothingForNestingDeeperThanAnyBodyFile) {
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    const engine::PropertyValue value = engine::parsePropertyList(deep);
    const engine::PropertyValue* level = &value;
    int depth = 0;
    // The innermost array is empty, so a tree read in full would count 199 steps; the bounds below
    // demand a cut that still keeps the outer levels.
    while (level->array() && !level->array()->empty()) {
        level = &level->array()->front();
        ++depth;
    }
    EXPECT_LE(depth, 65);
    EXPECT_GE(depth, 1);
}

TEST(PropertyList, RealsThatAreNotFiniteReadAsAbsent) {
    for (const char* written : {"nan", "inf", "-inf", "1e400"}) {
        // The 2.5 after the bad real must stay at index 1, so the bad one keeps its place in the
        // array. 1e400 is beyond the largest double, about 1.8e308.
        const std::string text = std::string("<plist><array><real>") + written + "</real><real>2.5</real></array></plist>";
        const engine::PropertyValue root = engine::parsePropertyList(text);
        ASSERT_NE(root.array(), nullptr) << written;
        EXPECT_FALSE((*root.array())[0].real()) << written;
        EXPECT_EQ((*root.array())[1].real(), 2.5) << written;
    }
}
