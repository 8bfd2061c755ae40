/*
 * Pins the text formats DataEncryptor produces, so that data written earlier stays readable. Fixed
 * vectors from a JSON file cover the keyed cipher and the salted hash, and literal values cover
 * the digit hash; the remaining tests probe lengths, damaged input and range limits. Failure is
 * reported differently by each pair: decrypt() gives no value, while the hash functions give an
 * empty string, some of them with a log line. Tests that expect such a line clear the log first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameEngine/Base64.h"
#include "GameEngine/DataEncryptor.h"
#include "engine/base/log.h"
#include "tests/support/logged.h"

namespace {

nlohmann::json referenceVectors() {
    std::ifstream file(WIG_SOURCE_DIR "/tests/vectors/cipher_vectors.json");
    return nlohmann::json::parse(file);
}

// Turns two hex digits at a time into one byte, so "0aff" gives the bytes 10 and 255. An odd last
// digit is dropped, and a pair that doesn't start with a hex digit makes std::stoi throw.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

DataEncryptor& encryptor() { return *DataEncryptor::getInstance(); }

}  // namespace

TEST(DataEncryptor, MatchesReferenceCipherVectors) {
    const nlohmann::json vectors = referenceVectors()["cipher"];
    // Without this check an empty list would skip the loop and pass. A section absent from the
    // file reads as null, which counts as empty as well.
    ASSERT_FALSE(vectors.empty());
    for (const auto& v : vectors) {
        const std::string key = v["key"], plain = v["plain"], base64 = v["base64"];
        SCOPED_TRACE("key '" + key + "', plain '" + plain + "'");
        // Compares the two forms of the expected cipher text with each other first, so a bad
        // vector or a Base64 error shows up apart from a cipher error.
        EXPECT_EQ(base64Encode(fromHex(v["cipherHex"])), base64);
        EXPECT_EQ(encryptor().encrypt(plain, key), base64);
        EXPECT_EQ(encryptor().decrypt(base64, key), plain);
    }
}

TEST(DataEncryptor, MatchesReferenceHashidsVectors) {
    const nlohmann::json vectors = referenceVectors()["hashids"];
    ASSERT_FALSE(vectors.empty());
    for (const auto& v : vectors) {
        const std::string salt = v["salt"], hex = v["hex"], hash = v["hash"];
        SCOPED_TRACE("salt '" + salt + "', hex " + hex);
        EXPECT_EQ(encryptor().toHash(hex, salt), hash);
        EXPECT_EQ(encryptor().fromHash(hash, salt), v["decoded"]);
        EXPECT_GE(hash.size(), 8u);
        EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    }
}

TEST(DataEncryptor, EmptyTextIsALoneLengthWordThatNeverDecrypts) {
    for (const std::string key : {"", "WigStoreKey1", "another key"}) {
        const std::string cipher = encryptor().encrypt("", key);
        // Eight characters with two pads stand for four bytes, which is one 32-bit word with no
        // data words beside it.
        EXPECT_EQ(cipher, "AAAAAA==");
        EXPECT_FALSE(encryptor().decrypt(cipher, key).has_value());
    }
}

TEST(DataEncryptor, CipherTextLengthFollowsPlainLength) {
    for (size_t n = 1; n <= 8; ++n) {
        const std::string cipher = encryptor().encrypt(std::string(n, 'x'), "k");
        SCOPED_TRACE(n);
        // The text is padded to whole four-byte words and one length word is added. Up to 4 bytes
        // give 2 words, 8 bytes, which is 12 characters with one pad. From 5 to 8 bytes give 3
        // words, 12 bytes, which is exactly 16 characters.
        if (n <= 4) {
            EXPECT_EQ(cipher.size(), 12u);
            EXPECT_EQ(cipher.back(), '=');
        } else {
            EXPECT_EQ(cipher.size(), 16u);
            EXPECT_EQ(cipher.find('='), std::string::npos);
        }
        // A second run must give the same text: nothing random goes into the cipher.
        EXPECT_EQ(encryptor().encrypt(std::string(n, 'x'), "k"), cipher);
    }
}

TEST(DataEncryptor, OnlyTheFirstSixteenKeyBytesCount) {
    const std::string cipher = encryptor().encrypt("42", "0123456789abcdefFIRST");
    // The two keys differ only after the sixteenth byte, so they are interchangeable. The key on
    // the next line differs in the sixteenth byte itself and must fail.
    EXPECT_EQ(encryptor().decrypt(cipher, "0123456789abcdefSECOND"), "42");
    EXPECT_FALSE(encryptor().decrypt(cipher, "0123456789abcdeX").has_value());
}

TEST(DataEncryptor, DamagedCipherTextHasNoPlainText) {
    const std::string good = encryptor().encrypt("12345", "WigStoreKey1");
    std::string flipped = good;
    // Picks a replacement that is sure to differ from the character already there.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",                                            // nothing at all
        "AAAA",                                        // a single word
        "not base64!",                                 // foreign characters
        good.substr(0, 12),                            // truncated
        good + "AAAA",                                 // extra word
        flipped,                                       // one character changed
        good.substr(0, 14) + "=A",                     // padding inside
        encryptor().encrypt("12345", "AnotherKey12"),  // other key
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(encryptor().decrypt(text, "WigStoreKey1").has_value());
    }
}

TEST(DataEncryptor, DecryptedTextEndsAtFirstNul) {
    // The explicit length keeps the NUL and the two letters after it in the input; built from the
    // bare literal, the string would already stop at "ab".
    const std::string cipher = encryptor().encrypt(std::string("ab\0cd", 5), "k");
    EXPECT_EQ(encryptor().decrypt(cipher, "k"), "ab");
}

TEST(DataEncryptor, HashRejectsWhatItDidNotMake) {
    EXPECT_EQ(encryptor().toHash("xyz", "wig"), "");
    EXPECT_EQ(encryptor().toHash("", "wig"), "");
    const std::string hash = encryptor().toHash("deadbeef", "wig");
    EXPECT_EQ(encryptor().fromHash(hash, "other salt"), "");
    EXPECT_EQ(encryptor().fromHash("hello", "wig"), "");
    EXPECT_EQ(encryptor().fromHash("", "wig"), "");
}

TEST(DataEncryptor, HashDigitKnownValues) {
    EXPECT_EQ(encryptor().toHashDigit("1234", 0, 0), "R83");
    // The leading pair of digits becomes one letter, so seven digits give six characters. The zero
    // in front has to survive the way back, which is why numbers travel as text.
    EXPECT_EQ(encryptor().toHashDigit("0512345", 3, 7), "E64086");
    EXPECT_EQ(encryptor().fromHashDigit("E64086", 3, 7), "0512345");
}

TEST(DataEncryptor, HashDigitRoundTrips) {
    struct Case { const char* digits; int letter; int number; };
    const Case cases[] = {
        {"0000", 0, 0}, {"1234", 5, 3}, {"2599999", 25, 9}, {"09876543210", 13, 1},
        {"1900000001", 7, 0}, {"2612345", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const std::string hash = encryptor().toHashDigit(c.digits, c.letter, c.number);
        ASSERT_EQ(hash.size() + 1, std::string(c.digits).size());
        EXPECT_TRUE(hash[0] >= 'A' && hash[0] <= 'Z');
        const std::string back = encryptor().fromHashDigit(hash, c.letter, c.number);
        // A leading pair of 26 folds onto 00: the letter is taken modulo 26.
        const std::string expected = std::string(c.digits).substr(0, 2) == "26"
                                         ? "00" + std::string(c.digits).substr(2)
                                         : c.digits;
        EXPECT_EQ(back, expected);
    }
}

TEST(DataEncryptor, HashDigitRejectsBadInput) {
    engine::clearLogLines();
    // Three digits are enough for encoding, but the two-character result is too short for
    // decoding. Four digits is therefore the shortest input that makes the round trip.
    const std::string shortHash = encryptor().toHashDigit("123", 0, 0);
    EXPECT_EQ(shortHash.size(), 2u);
    EXPECT_EQ(encryptor().fromHashDigit(shortHash, 0, 0), "");
    EXPECT_TRUE(logged("DataEncryptor: Error! HashDigit input char < 3"));

    // 27 is the first leading pair to be refused, since 26 still passes in the round-trip test; 99
    // is the far end.
    for (const char* digits : {"2700", "9912"}) {
        engine::clearLogLines();
        EXPECT_EQ(encryptor().toHashDigit(digits, 0, 0), "");
        EXPECT_TRUE(logged("DataEncryptor: Error! HashDigit index char > 26"));
    }
    engine::clearLogLines();
    EXPECT_EQ(encryptor().toHashDigit("12", 0, 0), "");
    EXPECT_TRUE(logged("DataEncryptor: Error! HashDigit input char < 3"));
    EXPECT_EQ(encryptor().toHashDigit("12a4", 0, 0), "");
    EXPECT_EQ(encryptor().fromHashDigit("a123", 0, 0), "");
}

TEST(DataEncryptor, HashDigitSecretsOutOfRangeFallBackToZero) {
    engine::clearLogLines();
    // 26 is one past the last letter index. The call still gives a result, the same one as for 0,
    // and only the warning tells the caller.
    EXPECT_EQ(encryptor().toHashDigit("1234", 26, 0), encryptor().toHashDigit("1234", 0, 0));
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-25 secretLetter, set to 0"));
    engine::clearLogLines();
    EXPECT_EQ(encryptor().toHashDigit("1234", 0, -1), "R83");
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0"));
    engine::clearLogLines();
    // Both secrets are out of range at once, one below and one above. Each is replaced and
    // reported on its own, and "R83" decodes as it would with 0 and 0.
    EXPECT_EQ(encryptor().fromHashDigit("R83", -3, 10), "1234");
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-25 secretLetter, set to 0"));
    EXPECT_TRUE(logged("DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0"));
}
