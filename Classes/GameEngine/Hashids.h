#pragma once
// The published Hashids algorithm: short, salted, reversible ids for non-negative numbers,
// here used through its hexadecimal mode. Output must match other conforming
// implementations so that ids stay decodable wherever they are read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Hashids {
public:
    // The alphabet must hold at least 16 distinct characters. Salt characters are taken as
    // bytes, which matches the published form for ASCII salts.
    Hashids(std::string salt, size_t minLength, std::string alphabet);

    // A hexadecimal text (either case) to an id; the empty text for anything else.
    std::string encodeHex(const std::string& hex) const;
    // The id back to lower-case hexadecimal; the empty text for an id this encoder did not make.
    std::string decodeHex(const std::string& id) const;

private:
    std::string encode(const std::vector<uint64_t>& numbers) const;
    std::vector<uint64_t> decode(const std::string& id) const;

    std::string salt_;
    size_t minLength_;
    std::string alphabet_;
    std::string separators_;
    std::string guards_;
};
