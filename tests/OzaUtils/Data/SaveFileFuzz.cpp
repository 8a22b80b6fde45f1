// libFuzzer target for the save-file reader: the stored-text decryption and the document
// model. Any crash, sanitizer report or round-trip mismatch is a finding.

#include "OzaUtils/Data/Crypto.h"
#include "OzaUtils/Data/JsonNode.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    using OzaUtils::Data::JsonNode;
    if (auto document = JsonNode::Parse(input)) {
        auto again = JsonNode::Parse(document->ToString());
        if (!again || !(*again == *document)) std::abort();
    }
    if (!input.empty()) {
        if (auto plain = OzaUtils::Data::Crypto().Decrypt(input)) JsonNode::Parse(*plain);
    }
    return 0;
}
