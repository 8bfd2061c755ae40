#pragma once
// Reversible text transformations: the keyed cipher the store keeps progress in, short
// salted ids of hexadecimal texts, and a keyed scramble of digit strings.
#include <optional>
#include <string>

class DataEncryptor {
public:
    static DataEncryptor* getInstance();
    ~DataEncryptor();

    // Base64 of the XXTEA-enciphered bytes of `text` followed by a length word. Only the
    // first 16 bytes of `key` count; a shorter key is padded with zero bytes.
    std::string encrypt(std::string text, std::string key);
    // No value when `text` is not cipher text made by `encrypt` under `key`.
    std::optional<std::string> decrypt(std::string text, std::string key);

    std::string toHash(std::string hexText, std::string salt);
    std::string fromHash(std::string hash, std::string salt);

    // A capital letter followed by the scrambled digits; the empty text on bad input.
    std::string toHashDigit(std::string digits, int secretLetter, int secretNumber);
    std::string fromHashDigit(std::string hash, int secretLetter, int secretNumber);

private:
    DataEncryptor() = default;
    static DataEncryptor* _dataEncryptor;
};
