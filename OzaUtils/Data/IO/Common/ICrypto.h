#pragma once
// The cipher of save files: text in, stored text out, and back.

#include <optional>
#include <string>
#include <string_view>

namespace OzaUtils::Data::IO::Common {

class ICrypto {
public:
    virtual ~ICrypto() = default;
    // Throws std::invalid_argument for an empty text; nothing when the cipher fails.
    virtual std::optional<std::string> Encrypt(std::string_view originalString) const = 0;
    // Throws std::invalid_argument for an empty text; nothing for text that is not Base64,
    // not whole cipher blocks or badly padded.
    virtual std::optional<std::string> Decrypt(std::string_view encryptedString) const = 0;
};

} // namespace OzaUtils::Data::IO::Common
