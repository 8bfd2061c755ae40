/*
 * Turns texts into reversible coded forms in three independent ways. encrypt packs the bytes into
 * 32-bit words, appends the byte count, enciphers the words in place and writes them as Base64;
 * decrypt goes back along the same path and uses the recovered count to tell whether the key
 * fitted. The hash pair hands its work to a Hashids built afresh for each call, while the digit
 * pair does its own arithmetic with two small secrets. DataManager keeps encrypt's output in the
 * settings store, so a change to the packing, key padding or round count makes saved entries
 * undecipherable.
 */
#include "GameEngine/DataEncryptor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "GameEngine/Base64.h"
#include "GameEngine/Hashids.h"
#include "engine/base/log.h"

namespace {

using Words = std::vector<uint32_t>;
using CipherKey = std::array<uint32_t, 4>;

constexpr uint32_t DELTA = 0x9E3779B9;
constexpr size_t HASH_MIN_LENGTH = 8;
constexpr char HASH_ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Packs little-endian: "abc" becomes the single word 0x00636261. The spare bytes of the last word
// stay zero, so the true length has to travel separately.
Words toWords(const std::string& bytes) {
    Words words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * (i % 4));
    }
    return words;
}

std::string toBytes(const Words& words, size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

// Padding to 16 bytes guarantees four words, so the indexing holds even for an empty key.
CipherKey toCipherKey(const std::string& key) {
    std::string bytes = key.substr(0, 16);
    bytes.resize(16, '\0');
    const Words words = toWords(bytes);
    return {words[0], words[1], words[2], words[3]};
}

// The step both directions share; the arithmetic wraps modulo 2^32. `(p & 3) ^ e` stays within 0-3
// and so picks one of the four key words.
uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const CipherKey& k) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// XXTEA (the corrected Block TEA); needs at least two words.
void encipher(Words& v, const CipherKey& k) {
    const size_t n = v.size();
    uint32_t z = v[n - 1];
    uint32_t sum = 0;
    // Short inputs get more rounds: 32 for two words, 23 for three, 6 from 53 words on.
    for (size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
        sum += DELTA;
        const uint32_t e = sum >> 2 & 3;
        for (size_t p = 0; p < n; ++p) {
            const uint32_t y = v[(p + 1) % n];
            z = v[p] += mix(sum, y, z, p, e, k);
        }
    }
}

// Takes rounds and words in the reverse order, so that each subtraction sees the same neighbours
// that encipher's addition saw. It needs two words as well.
void decipher(Words& v, const CipherKey& k) {
    const size_t n = v.size();
    const size_t rounds = 6 + 52 / n;
    uint32_t y = v[0];
    // Starts at the sum encipher ended with. DELTA is odd, so the sum cannot reach zero before all
    // the rounds, 32 at most, are undone.
    for (uint32_t sum = static_cast<uint32_t>(rounds * DELTA); sum != 0; sum -= DELTA) {
        const uint32_t e = sum >> 2 & 3;
        for (size_t p = n; p-- > 0;) {
            const uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mix(sum, y, z, p, e, k);
        }
    }
}

// An out-of-range secret becomes 0, not the nearest bound: 30 with a maximum of 25 gives 0. Both
// directions pass through here, so they still agree on the value.
int clampSecret(int secret, int max, const char* warning) {
    if (secret < 0 || secret > max) {
        engine::log("%s", warning);
        return 0;
    }
    return secret;
}

int secretLetterOf(int secretLetter) {
    return clampSecret(secretLetter, 25,
                       "DataEncryptor: Warning! HashDigit should use 0-25 secretLetter, set to 0");
}

int secretNumberOf(int secretNumber) {
    return clampSecret(secretNumber, 9,
                       "DataEncryptor: Warning! HashDigit should use 0-9 secretNumber, set to 0");
}

bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digit string's value modulo 26, which is all the letter needs; works for any length.
int valueMod26(const std::vector<int>& digits) {
    int value = 0;
    for (int d : digits) {
        // Reducing at each step keeps the value below 26, so it cannot overflow: 4, 2, 8 gives 4,
        // then 16, then 12, which is 428 modulo 26.
        value = (value * 10 + d) % 26;
    }
    return value;
}

std::string toDigitText(const std::vector<int>& digits) {
    std::string text;
    for (int d : digits) {
        text += static_cast<char>('0' + d);
    }
    return text;
}

}  // namespace

DataEncryptor* DataEncryptor::_dataEncryptor = nullptr;

DataEncryptor* DataEncryptor::getInstance() {
    if (_dataEncryptor == nullptr) {
        _dataEncryptor = new DataEncryptor();
    }
    return _dataEncryptor;
}

// Clearing the pointer lets the next getInstance() build a new object after a delete.
DataEncryptor::~DataEncryptor() { _dataEncryptor = nullptr; }

std::string DataEncryptor::encrypt(std::string text, std::string key) {
    Words words = toWords(text);
    words.push_back(static_cast<uint32_t>(text.size()));
    // A lone length word (the empty text) stays as it is: XXTEA needs two words.
    if (words.size() >= 2) {
        encipher(words, toCipherKey(key));
    }
    return base64Encode(toBytes(words, 4 * words.size()));
}

std::optional<std::string> DataEncryptor::decrypt(std::string text, std::string key) {
    const std::optional<std::string> bytes = base64Decode(text.substr(0, text.find('\0')));
    if (!bytes) {
        return std::nullopt;
    }
    Words words = toWords(*bytes);
    if (words.size() < 2) {
        return std::nullopt;
    }
    decipher(words, toCipherKey(key));
    const int64_t length = words.back();
    const int64_t capacity = 4 * static_cast<int64_t>(words.size());
    // The count must fit the words before it, with at most three bytes of padding: three words
    // give a capacity of 12 and allow 5 to 8. A wrong key almost surely yields a count outside
    // this window, and the upper bound keeps toBytes inside the words.
    if (length < capacity - 7 || length > capacity - 4) {
        return std::nullopt;
    }
    std::string plain = toBytes(words, static_cast<size_t>(length));
    return plain.substr(0, plain.find('\0'));
}

std::string DataEncryptor::toHash(std::string hexText, std::string salt) {
    return Hashids(std::move(salt), HASH_MIN_LENGTH, HASH_ALPHABET).encodeHex(hexText);
}

std::string DataEncryptor::fromHash(std::string hash, std::string salt) {
    return Hashids(std::move(salt), HASH_MIN_LENGTH, HASH_ALPHABET).decodeHex(hash);
}

std::string DataEncryptor::toHashDigit(std::string digits, int secretLetter, int secretNumber) {
    secretLetter = secretLetterOf(secretLetter);
    secretNumber = secretNumberOf(secretNumber);
    if (digits.size() < 3) {
        engine::log("DataEncryptor: Error! HashDigit input char < 3");
        return "";
    }
    if (!allDigits(digits)) {
        engine::log("DataEncryptor: Error! HashDigit input must be decimal digits");
        return "";
    }
    const int index = 10 * (digits[0] - '0') + (digits[1] - '0');
    if (index > 26) {
        engine::log("DataEncryptor: Error! HashDigit index char > 26");
        return "";
    }
    const size_t m = digits.size() - 2;
    std::vector<int> r(m);
    for (size_t i = 0; i < m; ++i) {
        // Traced for "05123" with secrets 2 and 3: the index is 5, and 1, 2, 3 become 4, 6, 8
        // here, then 6, 4, 8 after the swap, then 4, 2, 8 once the last digit is added to the
        // others.
        r[i] = (digits[i + 2] - '0' + secretNumber + static_cast<int>(i % 10)) % 10;
    }
    for (size_t i = 0; i + 1 < m; i += 2) {
        std::swap(r[i], r[i + 1]);
    }
    // The last digit itself is left alone, because fromHashDigit needs it unchanged to take it off
    // the others.
    for (size_t i = 0; i + 1 < m; ++i) {
        r[i] = (r[i] + r[m - 1]) % 10;
    }
    // The letter covers the finished digits, so it can be undone before they are. In the example 5
    // + 2 + 12 is 19, giving "T428".
    const int letter = (index + secretLetter + valueMod26(r)) % 26;
    return static_cast<char>('A' + letter) + toDigitText(r);
}

std::string DataEncryptor::fromHashDigit(std::string hash, int secretLetter, int secretNumber) {
    secretLetter = secretLetterOf(secretLetter);
    secretNumber = secretNumberOf(secretNumber);
    if (hash.size() < 3) {
        engine::log("DataEncryptor: Error! HashDigit input char < 3");
        return "";
    }
    if (hash[0] < 'A' || hash[0] > 'Z' || !allDigits(hash.substr(1))) {
        engine::log("DataEncryptor: Error! HashDigit input must be a capital letter and digits");
        return "";
    }
    const size_t m = hash.size() - 1;
    std::vector<int> r(m);
    for (size_t i = 0; i < m; ++i) {
        r[i] = hash[i + 1] - '0';
    }
    const int letter = hash[0] - 'A';
    // Must be computed while `r` still holds the digits as received. For "T428" the offset is 14
    // and 19 - 14 gives back the index 5.
    const int offset = (valueMod26(r) + secretLetter) % 26;
    const int index = letter < offset ? letter - offset + 26 : letter - offset;
    for (size_t i = 0; i + 1 < m; ++i) {
        r[i] = (r[i] - r[m - 1] + 10) % 10;
    }
    for (size_t i = 0; i + 1 < m; i += 2) {
        std::swap(r[i], r[i + 1]);
    }
    for (size_t j = 0; j < m; ++j) {
        // The difference can be as low as -18, and % keeps the sign in C++, so 10 is added after
        // the first reduction and the result reduced again.
        r[j] = ((r[j] - secretNumber - static_cast<int>(j % 10)) % 10 + 10) % 10;
    }
    return std::string{static_cast<char>('0' + index / 10), static_cast<char>('0' + index % 10)} +
           toDigitText(r);
}
