/*
 * Encodes lists of numbers as short salted ids and reads them back, with hexadecimal texts carried
 * as numbers of up to twelve digits. The constructor divides the characters into three disjoint
 * sets: digits for numbers, separators between numbers, and guards that fence off padding. encode
 * and decode start from the same digit alphabet and reshuffle it before each number, so both must
 * make the same shuffles in the same order. Failures give an empty list or text, and decode
 * accepts an id only if encode reproduces it exactly. Any change to the order of steps or to a
 * constant changes the ids.
 */
#include "GameEngine/Hashids.h"

#include <cassert>
#include <cmath>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr char DEFAULT_SEPARATORS[] = "cfhistuCFHISTU";
constexpr double SEPARATOR_RATIO = 3.5;
constexpr size_t GUARD_RATIO = 12;
constexpr size_t HEX_CHUNK = 12;  // hex digits per number, so that each fits 49 bits

bool contains(const std::string& chars, char c) { return chars.find(c) != std::string::npos; }

// The salted, deterministic permutation every other step is built on.
std::string shuffle(std::string alphabet, const std::string& salt) {
    if (salt.empty()) {
        return alphabet;
    }
    // Goes from the last position down to the second, swapping each with a lower one picked from
    // the salt's character codes and their running sum. With salt "1" (code 49), "abc" becomes
    // "cba" and then "bca".
    for (size_t i = alphabet.size() - 1, v = 0, p = 0; i > 0; --i, ++v) {
        v %= salt.size();
        const size_t code = static_cast<unsigned char>(salt[v]);
        p += code;
        std::swap(alphabet[i], alphabet[(code + v + p) % i]);
    }
    return alphabet;
}

// Writes the number in base alphabet.size(), highest digit first: 6 over "abcd" is "bc". The
// do-while makes zero one character rather than none.
std::string toAlphabet(uint64_t number, const std::string& alphabet) {
    std::string digits;
    do {
        digits.insert(digits.begin(), alphabet[number % alphabet.size()]);
        number /= alphabet.size();
    } while (number > 0);
    return digits;
}

bool fromAlphabet(const std::string& digits, const std::string& alphabet, uint64_t& number) {
    number = 0;
    for (char c : digits) {
        const size_t index = alphabet.find(c);
        // The bound is tested before multiplying, since an unsigned overflow would wrap unnoticed.
        // An empty piece passes as 0, but decode's final comparison refuses it, because encode
        // writes at least one character per number.
        if (index == std::string::npos ||
            number > (std::numeric_limits<uint64_t>::max() - index) / alphabet.size()) {
            return false;
        }
        number = number * alphabet.size() + index;
    }
    return true;
}

// Splits at every character of `separators`, keeping empty pieces, like a regular-expression split.
std::vector<std::string> splitAtAny(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (contains(separators, c)) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string keepUnique(const std::string& chars) {
    std::string unique;
    for (char c : chars) {
        if (!contains(unique, c)) {
            unique += c;
        }
    }
    return unique;
}

}  // namespace

Hashids::Hashids(std::string salt, size_t minLength, std::string alphabet)
    : salt_(std::move(salt)), minLength_(minLength) {
    const std::string unique = keepUnique(alphabet);
    // Sixteen distinct characters leave at least two for the alphabet, as there are only 14
    // default separators. The check vanishes in builds with NDEBUG.
    assert(unique.size() >= 16);
    for (char c : unique) {
        if (!contains(DEFAULT_SEPARATORS, c)) {
            alphabet_ += c;
        }
    }
    // Taken in the default list's order, not the caller's, so this part does not depend on how the
    // alphabet was arranged.
    for (char c : std::string(DEFAULT_SEPARATORS)) {
        if (contains(unique, c)) {
            separators_ += c;
        }
    }
    separators_ = shuffle(separators_, salt_);

    if (separators_.empty() ||
        static_cast<double>(alphabet_.size()) / separators_.size() > SEPARATOR_RATIO) {
        // Moves characters over until there are at most 3.5 digits per separator. For the 36
        // characters DataEncryptor passes, 29 digits and 7 separators call for 9 separators, so
        // two move and 27 digits remain.
        const auto wanted = static_cast<size_t>(std::ceil(alphabet_.size() / SEPARATOR_RATIO));
        if (wanted > separators_.size()) {
            const size_t moved = wanted - separators_.size();
            separators_ += alphabet_.substr(0, moved);
            alphabet_.erase(0, moved);
        }
    }
    alphabet_ = shuffle(alphabet_, salt_);

    // One guard per twelve digits, rounded up: 27 digits give 3 guards and leave 24.
    const size_t guardCount = (alphabet_.size() + GUARD_RATIO - 1) / GUARD_RATIO;
    // Taking a guard from a two-character alphabet would leave base 1, in which toAlphabet never
    // finishes, so the separators supply it.
    if (alphabet_.size() < 3) {
        guards_ = separators_.substr(0, guardCount);
        separators_.erase(0, guardCount);
    } else {
        guards_ = alphabet_.substr(0, guardCount);
        alphabet_.erase(0, guardCount);
    }
}

std::string Hashids::encodeHex(const std::string& hex) const {
    if (hex.empty() || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return "";
    }
    std::vector<uint64_t> numbers;
    // For example "0a" is stored as 0x10a, or 266, and decodeHex drops the 1 again. The case of
    // letters is not kept: the text comes back in lower case.
    for (size_t i = 0; i < hex.size(); i += HEX_CHUNK) {
        // The leading 1 keeps the chunk's leading zeros.
        numbers.push_back(std::stoull("1" + hex.substr(i, HEX_CHUNK), nullptr, 16));
    }
    return encode(numbers);
}

std::string Hashids::decodeHex(const std::string& id) const {
    static constexpr char HEX_DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (uint64_t number : decode(id)) {
        std::string chunk;
        for (; number > 0; number /= 16) {
            chunk.insert(chunk.begin(), HEX_DIGITS[number % 16]);
        }
        // The minimum matters for a decoded zero, whose chunk is empty: substr(1) would throw on
        // it.
        hex += chunk.substr(std::min<size_t>(1, chunk.size()));
    }
    return hex;
}

std::string Hashids::encode(const std::vector<uint64_t>& numbers) const {
    uint64_t numbersHash = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        numbersHash += numbers[i] % (i + 100);
    }
    std::string alphabet = alphabet_;
    // This first character depends on all the numbers and goes into each reshuffle, so decode must
    // read it before anything else.
    const char lottery = alphabet[numbersHash % alphabet.size()];
    std::string id(1, lottery);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::string buffer = lottery + salt_ + alphabet;
        // Only as much of the key is used as the alphabet is long, so a long salt is cut off here.
        alphabet = shuffle(alphabet, buffer.substr(0, alphabet.size()));
        const std::string last = toAlphabet(numbers[i], alphabet);
        id += last;
        if (i + 1 < numbers.size()) {
            const uint64_t extra = numbers[i] % (static_cast<unsigned char>(last[0]) + i);
            id += separators_[extra % separators_.size()];
        }
    }

    // The front guard comes first and the back one only if the id is still too short; decode
    // relies on this order to find the numbers.
    if (id.size() < minLength_) {
        id.insert(id.begin(), guards_[(numbersHash + static_cast<unsigned char>(id[0])) % guards_.size()]);
        if (id.size() < minLength_) {
            id += guards_[(numbersHash + static_cast<unsigned char>(id[2])) % guards_.size()];
        }
    }
    const size_t half = alphabet.size() / 2;
    while (id.size() < minLength_) {
        alphabet = shuffle(alphabet, std::string(alphabet));
        id = alphabet.substr(half) + id + alphabet.substr(0, half);
        if (id.size() > minLength_) {
            // Trims both ends about equally. The excess is less than one alphabet length, so only
            // padding added in this pass is lost, never a guard or a number.
            id = id.substr((id.size() - minLength_) / 2, minLength_);
        }
    }
    return id;
}

std::vector<uint64_t> Hashids::decode(const std::string& id) const {
    const std::string known = alphabet_ + guards_ + separators_;
    if (id.empty() || id.find_first_not_of(known) != std::string::npos) {
        return {};
    }
    const std::vector<std::string> guarded = splitAtAny(id, guards_);
    // Three pieces are padding, numbers, padding; two mean a front guard only, so the numbers are
    // again the second piece. With no guard, the whole id is the first piece.
    const std::string& breakdown = guarded[guarded.size() == 2 || guarded.size() == 3 ? 1 : 0];
    if (breakdown.empty()) {
        return {};
    }
    const char lottery = breakdown[0];
    std::vector<uint64_t> numbers;
    std::string alphabet = alphabet_;
    for (const std::string& part : splitAtAny(breakdown.substr(1), separators_)) {
        const std::string buffer = lottery + salt_ + alphabet;
        alphabet = shuffle(alphabet, buffer.substr(0, alphabet.size()));
        uint64_t number = 0;
        if (!fromAlphabet(part, alphabet, number)) {
            return {};
        }
        numbers.push_back(number);
    }
    // An id made under another salt or tampered with decodes to numbers that do not encode back.
    if (encode(numbers) != id) {
        return {};
    }
    return numbers;
}
