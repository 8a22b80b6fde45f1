/*
 * Checks the cryptographic helpers against published test vectors, by round trips, and with input
 * they must refuse. The published CBC vectors carry no padding while the functions under test
 * always add it, so expectPaddedVector() compares the common part and examines the extra block
 * separately. Refused input must yield an empty optional and an error in the log, never an
 * exception. The AES constants in the middle are shared by the tests that follow them. The last
 * part covers Base64 text and random GUIDs, the latter through a checker that is itself tested.
 */
#include "engine/platform/Crypto.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <set>

namespace engine {
namespace {

// Reads two digits per byte. An odd last digit is dropped without notice, and empty text gives no
// bytes.
Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// The padded ciphertext of `plain` must begin with the published unpadded vector, and its
// extra last block must decrypt (chained from the vector's last block) to a block of padding only.
void expectPaddedVector(std::optional<Bytes> (*encrypt)(ByteView, ByteView, ByteView),
                        std::optional<Bytes> (*decrypt)(ByteView, ByteView, ByteView), const Bytes& key,
                        const Bytes& iv, const Bytes& plain, const Bytes& published, std::size_t block) {
    auto cipher = encrypt(plain, key, iv);
    ASSERT_TRUE(cipher);
    // For the 24-byte DES example this means 32 bytes. The test has to stop here on a mismatch,
    // because the lines below take ranges from the cipher text by these sizes.
    ASSERT_EQ(cipher->size(), published.size() + block) << "whole-block input gets a full padding block";
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + static_cast<long>(published.size())), published);
    // CBC combines each block with the cipher block before it, so the last published block serves
    // as the IV for the padding block. `published` must hold at least one block.
    ByteView lastPublished(published.data() + published.size() - block, block);
    ByteView paddingBlock(cipher->data() + published.size(), block);
    auto padOnly = decrypt(paddingBlock, key, lastPublished);
    ASSERT_TRUE(padOnly);
    // Decryption strips the padding, and a block that consists of nothing else leaves no bytes.
    EXPECT_TRUE(padOnly->empty());
    // The result is an optional, so a failed decryption also compares unequal to the plain text.
    EXPECT_EQ(decrypt(*cipher, key, iv), plain);
}

TEST(CryptoDes, FipsCbcExample) {
    // FIPS 81, appendix C: "Now is the time for all " in CBC mode.
    expectPaddedVector(&Crypto::desCbcEncrypt, &Crypto::desCbcDecrypt, fromHex("0123456789abcdef"),
                       fromHex("1234567890abcdef"), Bytes(asBytes("Now is the time for all ").begin(),
                                                          asBytes("Now is the time for all ").end()),
                       fromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"), Crypto::DES_BLOCK_SIZE);
}

TEST(CryptoDes, LegacyProviderStaysOutOfTheProcessWideContext) {
    // This has to run first and succeed: it makes the helper set up its DES support, without which
    // the check below would prove nothing.
    ASSERT_TRUE(Crypto::desCbcEncrypt(asBytes("x"), Bytes(8, 1), Bytes(8, 2)));
    // A null library context means OpenSSL's default one, which the rest of the process uses. The
    // fetch is expected to fail, and EVP_CIPHER_free() accepts the resulting null.
    EVP_CIPHER* global = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    EXPECT_EQ(global, nullptr) << "DES must not become available to the rest of the process";
    EVP_CIPHER_free(global);
}

TEST(CryptoDes, NbsSingleBlockVectors) {
    // NBS known-answer vectors (one block: CBC with a zero IV is plain DES).
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
        {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
        {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    };
    const Bytes zeroIv(Crypto::DES_BLOCK_SIZE, 0);
    for (const Case& c : cases) {
        // Failures are reported from inside expectPaddedVector(), the same place for each case;
        // the key in the trace tells which one it was.
        SCOPED_TRACE(c.key);
        expectPaddedVector(&Crypto::desCbcEncrypt, &Crypto::desCbcDecrypt, fromHex(c.key), zeroIv, fromHex(c.plain),
                           fromHex(c.cipher), Crypto::DES_BLOCK_SIZE);
    }
}

// A 32-byte key, a 16-byte IV and four blocks of 16 bytes. These are built before main() runs, in
// the order written, with fromHex() as their only need.
const Bytes AES_KEY = fromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f");
const Bytes AES_IV = fromHex("000102030405060708090a0b0c0d0e0f");
const Bytes AES_PLAIN = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes AES_CIPHER = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                 "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(CryptoAes, Sp800_38aCbcVectors) {
    // SP 800-38A F.2.5 (encrypt) and F.2.6 (decrypt) use the same four blocks.
    expectPaddedVector(&Crypto::aes256CbcEncrypt, &Crypto::aes256CbcDecrypt, AES_KEY, AES_IV, AES_PLAIN, AES_CIPHER,
                       Crypto::AES_BLOCK_SIZE);
}

TEST(CryptoCbc, PartialBlocksAndEmptyInputRoundTrip) {
    const Bytes desKey = fromHex("0123456789abcdef");
    const Bytes desIv = fromHex("fedcba9876543210");
    // 0 to 33 covers the lengths just below, at and just above several block ends, for blocks of 8
    // as well as 16 bytes.
    for (std::size_t length = 0; length <= 33; ++length) {
        Bytes plain(length);
        // The largest value is 32 * 7 + 1 = 225, so the bytes of one input all differ and a
        // misplaced block cannot go unnoticed.
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
        auto des = Crypto::desCbcEncrypt(plain, desKey, desIv);
        ASSERT_TRUE(des);
        // The next whole block strictly above the length: 7 bytes give 8, 8 bytes give 16, and an
        // empty input still gives one block.
        EXPECT_EQ(des->size(), (length / 8 + 1) * 8);
        EXPECT_EQ(Crypto::desCbcDecrypt(*des, desKey, desIv), plain) << length;
        auto aes = Crypto::aes256CbcEncrypt(plain, AES_KEY, AES_IV);
        ASSERT_TRUE(aes);
        EXPECT_EQ(aes->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Crypto::aes256CbcDecrypt(*aes, AES_KEY, AES_IV), plain) << length;
    }
}

TEST(CryptoCbc, BadPaddingIsReportedNotThrown) {
    // 11 characters leave 5 bytes of the block, so positions 11 to 15 hold the padding.
    auto cipher = Crypto::aes256CbcEncrypt(asBytes("eleven char"), AES_KEY, AES_IV); // padding bytes are 0x05
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 16u);
    // In CBC a bit flipped in the IV flips the same bit of the first plain block.
    struct Case {
        std::size_t position;
        std::uint8_t flip;
        const char* what;
    };
    // Each flip is combined with the padding byte 0x05 by exclusive or: 0x05 gives 0, 0x15 gives
    // 0x10, 0x1a gives 0x1f. The last case turns position 12 into 0x04 and leaves the final length
    // byte valid, so it is only caught if all padding bytes are compared.
    const Case cases[] = {
        {15, 0x05, "last byte 0: not a padding length"},
        {15, 0x15, "last byte 0x10 claims more padding than is there"},
        {15, 0x1a, "last byte 0x1f: longer than a block"},
        {12, 0x01, "an inner padding byte differs"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the count of one refers to this decryption alone.
        test::LogCapture log;
        Bytes iv = AES_IV;
        iv[c.position] ^= c.flip;
        EXPECT_FALSE(Crypto::aes256CbcDecrypt(*cipher, AES_KEY, iv)) << c.what;
        EXPECT_EQ(log.find(LogLevel::Error, "bad padding").size(), 1u) << c.what;
    }
    Bytes desIv(8, 0);
    auto desCipher = Crypto::desCbcEncrypt(asBytes("1234567"), fromHex("0123456789abcdef"), desIv); // pad 0x01
    ASSERT_TRUE(desCipher);
    desIv[7] ^= 0x03; // padding byte becomes 0x02, but the byte before it is '7'
    // The claimed length 2 is in range here, so again only comparing the bytes themselves can
    // reveal the damage.
    EXPECT_FALSE(Crypto::desCbcDecrypt(*desCipher, fromHex("0123456789abcdef"), desIv));
}

TEST(CryptoCbc, WrongSizesAreRejected) {
    const Bytes block8(8, 1);
    const Bytes block16(16, 1);
    struct Case {
        const char* what;
        std::optional<Bytes> result;
        const char* message;
    };
    // Must come before the array: the calls run while the array is being initialized, and their
    // errors would be missed otherwise.
    test::LogCapture log;
    // Only one size is wrong in each case, so the message shows which check refused it. Plain text
    // may have any length, so partial blocks are tried on decryption only. Empty cipher text is
    // refused too, because encryption always produces at least one block.
    const Case cases[] = {
        {"7-byte DES key", Crypto::desCbcEncrypt(block8, Bytes(7, 1), block8), "key must be 8 bytes"},
        {"16-byte DES key", Crypto::desCbcDecrypt(block8, block16, block8), "key must be 8 bytes"},
        {"DES IV of 16", Crypto::desCbcEncrypt(block8, block8, block16), "IV must be 8 bytes"},
        {"DES partial block", Crypto::desCbcDecrypt(Bytes(12, 1), block8, block8), "not a whole number"},
        {"DES empty cipher", Crypto::desCbcDecrypt({}, block8, block8), "not a whole number"},
        {"AES-128 key", Crypto::aes256CbcEncrypt(block8, block16, block16), "key must be 32 bytes"},
        {"AES IV of 8", Crypto::aes256CbcDecrypt(block16, AES_KEY, block8), "IV must be 16 bytes"},
        {"AES partial block", Crypto::aes256CbcDecrypt(Bytes(24, 1), AES_KEY, AES_IV), "not a whole number"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result) << c.what;
        // Several cases share a message and all share one log, so this asks for its presence and
        // not for an exact count.
        EXPECT_FALSE(log.find(LogLevel::Error, c.message).empty()) << c.what;
    }
}

TEST(CryptoHmac, Rfc4231TestCases) {
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac; // case 5 gives only the first 128 bits
    };
    // Taking a view as parameter makes both calls refer to the same characters, as the begin and
    // end of one range must. The result is a copy.
    auto text = [](std::string_view s) { return Bytes(asBytes(s).begin(), asBytes(s).end()); };
    // The keys of 131 bytes exceed SHA-256's block of 64 bytes, which makes HMAC hash the key
    // before using it; the shorter ones are used directly.
    const Case cases[] = {
        {Bytes(20, 0x0b), text("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {text("Jefe"), text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {Bytes(20, 0x0c), text("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
        {Bytes(131, 0xaa), text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes(131, 0xaa),
         text("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
              "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {{}, {}, "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const Case& c : cases) {
        std::string mac = Crypto::hmacSha256Hex(c.key, c.data);
        ASSERT_EQ(mac.size(), 64u);
        // Compares as many digits as the case provides: 32 for the truncated one, all 64 for the
        // others.
        EXPECT_EQ(mac.substr(0, std::string_view(c.mac).size()), c.mac);
    }
}

TEST(CryptoBase64, Rfc4648Vectors) {
    // Lengths 0 to 6 go twice through the possible remainders by three: one byte left over ends in
    // "==", two in "=", none without padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Crypto::base64Encode(asBytes(plain)), encoded);
        auto decoded = Crypto::base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    Bytes all(256);
    // Descending bytes give sextets of many values. The first three, ff fe fd, encode to "//79",
    // and the group f9 f8 f7 begins with '+'.
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    std::string encoded = Crypto::base64Encode(all);
    // The two characters in which the standard alphabet differs from the URL variant; finding both
    // makes sure the round trip below exercises them.
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(Crypto::base64Decode(encoded), all);
}

TEST(CryptoBase64, InvalidTextIsRejected) {
    // Covers wrong lengths, padding in the wrong place or amount, white space and the URL
    // alphabet. "Zh==" and "Zm9=" are subtler: their last digit carries bits that belong to no
    // byte. "Zg==" would decode to the same byte as "Zh==", so accepting both would give one value
    // two spellings.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Z===", "====",
                            "=Zm9", "Zh==", "Zm9=", "Zm9vYg=a"}) {
        test::LogCapture log;
        EXPECT_FALSE(Crypto::base64Decode(bad)) << bad;
        EXPECT_EQ(log.find(LogLevel::Error, "invalid Base64").size(), 1u) << bad;
    }
}

// Lower-case 8-4-4-4-12 hex with version 4 and the RFC 4122 variant.
bool isVersion4Guid(const std::string& guid) {
    // Comes first because the fixed positions read below exist only in text of this length.
    if (guid.size() != 36) return false;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can have.
        unsigned char c = static_cast<unsigned char>(guid[i]);
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : (!std::isxdigit(c) || std::isupper(c))) return false;
    }
    // Position 14 opens the third group and holds the version. Position 19 opens the fourth; the
    // variant fixes its top two bits to 10, which leaves the digits 8, 9, a and b.
    return guid[14] == '4' && std::string_view("89ab").find(guid[19]) != std::string_view::npos;
}

TEST(CryptoGuid, RandomVersion4InLowerCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string guid = Crypto::randomGuid();
        ASSERT_TRUE(isVersion4Guid(guid)) << guid;
        seen.insert(guid);
    }
    // A set drops duplicates, so any repeated GUID would make it smaller than the number of
    // rounds.
    EXPECT_EQ(seen.size(), 1000u);
    // The last two checks test the checker. The first text is wrong only in its version digit, the
    // second has the right version and variant and fails by its case alone.
    EXPECT_FALSE(isVersion4Guid("6ba7b810-9dad-11d1-80b4-00c04fd430c8")) << "a version 1 GUID";
    EXPECT_FALSE(isVersion4Guid("6BA7B810-9DAD-41D1-80B4-00C04FD430C8")) << "upper case";
}

} // namespace
} // namespace engine
