#pragma once
// The save-file cipher: UTF-8 text, DES-CBC with PKCS#7 padding (the 8-byte key is also
// the IV), Base64. The key is the build option CAIET_SAVE_FILE_KEY unless the product
// configuration sets another; every save file is read and written with the same key.

#include "OzaUtils/Data/IO/Common/ICrypto.h"

namespace OzaUtils::Data {

class Crypto : public IO::Common::ICrypto {
public:
    static constexpr std::size_t KEY_LENGTH = 8;

    // The product's key: exactly 8 ASCII characters, else std::invalid_argument.
    static void SetKey(std::string_view key);

    std::optional<std::string> Encrypt(std::string_view originalString) const override;
    std::optional<std::string> Decrypt(std::string_view encryptedString) const override;
};

} // namespace OzaUtils::Data
