// The protected values against the openssl command line, and the wrapper's own rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CryptoPrefs.h"

using namespace vaeloria;

namespace {
// The bytes are taken as unsigned, because a plain char may be negative from 0x80 upward and would
// then index before the start of the digit table. The byte 0xAF gives 10 and 15, so af is
// appended.
std::string Hex(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(HEX[c >> 4]);
        out.push_back(HEX[c & 15]);
    }
    return out;
}

// Runs `cmd` with `input` on its stdin (through a scratch file) and returns its stdout.
std::string RunTool(const std::string& cmd, const std::string& input) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // input file.
    std::string in = ::testing::TempDir() + "crypto_in_" + std::to_string(::getpid());
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
    std::string out;
    // The parentheses make the redirection apply to the whole command. In a pipeline such as the
    // MD5 one below, the file would otherwise go to the last program and not to the first.
    if (FILE* p = popen(("(" + cmd + ") < " + in).c_str(), "r")) {
        char buf[4096];
        // Output is appended by byte count and not as a C string, because decrypted text may
        // contain zero bytes that have to be kept.
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        pclose(p);
    }
    std::remove(in.c_str());
    return out;
}

// Builds the cipher options for the command line. The key is passed as the hex of its own
// characters, while the IV is kept as Base64 and is decoded first. The tool's own padding is
// switched off, so its input must already be a multiple of 16 bytes.
std::string OpensslArgs(const std::string& key = VAELORIA_SAVE_KEY) {
    return "-aes-256-cbc -nopad -K " + Hex(key) + " -iv " +
           Hex(CryptoPrefs::FromBase64(VAELORIA_SAVE_IV).value_or(""));
}
} // namespace

// Compares both directions with an independent implementation, so an error made the same way in
// Encrypt and Decrypt cannot hide. The lengths lie just below, on and just above one 16-byte
// block.
TEST(CryptoPrefsTest, EncryptAgreesWithTheOpensslCommandLine) {
    ASSERT_TRUE(CryptoPrefs::KeysValid());
    // Zero padding is ours: the command line gets the padded bytes and no padding of its own.
    for (size_t length : {15u, 16u, 17u}) {
        SCOPED_TRACE(length);
        std::string text(length, 'a');
        for (size_t i = 0; i < length; ++i)
            text[i] = char('a' + i % 26);
        // Rounds up to whole blocks: 15 and 16 give 1, 17 gives 2. The padding is then 1, 0 and 15
        // zero bytes, so a text that fills its block gets no extra one.
        size_t blocks = (length + 15) / 16;
        std::string padded = text + std::string(blocks * 16 - length, '\0');
        std::string theirs = RunTool("openssl enc " + OpensslArgs() + " -base64 -A", padded);
        std::string ours = CryptoPrefs::Encrypt(text);
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(CryptoPrefs::FromBase64(ours)->size(), blocks * 16);
        // Base64 turns each started group of 3 bytes into 4 characters, so 16 bytes become 24 and
        // 32 bytes become 44.
        EXPECT_EQ(ours.size(), blocks == 1 ? 24u : 44u);
        // And back: the command line decrypts ours to the padded text, we decrypt it to the text.
        EXPECT_EQ(RunTool("openssl enc -d " + OpensslArgs(), *CryptoPrefs::FromBase64(ours)), padded);
        EXPECT_EQ(CryptoPrefs::Decrypt(ours), text);
    }
}

TEST(CryptoPrefsTest, HashesAreLowercaseMd5Hex) {
    std::string hash = CryptoPrefs::GetHash("SAVE_GAME_DATA");
    // The tool prints the digest followed by the input name, so the first 32 characters are cut
    // out and the line end is removed.
    EXPECT_EQ(hash, RunTool("openssl dgst -md5 -r | cut -c1-32 | tr -d '\\n'", "SAVE_GAME_DATA"));
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The hash serves as the name of a stored value, so it has to come out the same each time or
    // the value could not be found again.
    EXPECT_EQ(CryptoPrefs::GetHash("SAVE_GAME_DATA"), hash);
    EXPECT_NE(CryptoPrefs::GetHash("TOURNAMENT_DATA"), hash);
}

TEST(CryptoPrefsTest, Base64IsStrict) {
    EXPECT_EQ(CryptoPrefs::ToBase64("vaeloria-dev-iv!"), "dmFlbG9yaWEtZGV2LWl2IQ==");
    EXPECT_EQ(CryptoPrefs::FromBase64("dmFlbG9yaWEtZGV2LWl2IQ=="), "vaeloria-dev-iv!");
    EXPECT_EQ(CryptoPrefs::FromBase64(""), "");
    // The bad texts cover a length that is no multiple of 4, padding in the middle or too long,
    // white space, characters outside the alphabet, and data after the padding.
    for (const char* bad : {"abc", "ab=c", "a===", "ab c", "ab\ncd==", "@@@@", "ab==cd=="})
        EXPECT_FALSE(CryptoPrefs::FromBase64(bad)) << bad;
}

TEST(CryptoPrefsTest, ValuesAreStoredUnderTheHashAndReadBack) {
    // The preference store is shared by the tests of this process, so values left by earlier ones
    // are removed first.
    engine::PlayerPrefs::DeleteAll();
    CryptoPrefs::SetString("name", "Rin \xe2\x98\x85");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CryptoPrefs::GetHash("name")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("name")) << "the clear key is never a name in the store";
    EXPECT_EQ(CryptoPrefs::GetString("name", ""), "Rin \xe2\x98\x85");
    CryptoPrefs::SetInt("wins", -42);
    CryptoPrefs::SetFloat("volume", 0.1f);
    EXPECT_EQ(CryptoPrefs::GetInt("wins", 0), -42);
    // Compared exactly and not within a tolerance, so the stored form must keep enough digits to
    // give back the very same float.
    EXPECT_EQ(CryptoPrefs::GetFloat("volume", 0), 0.1f);
    EXPECT_EQ(CryptoPrefs::GetInt("never", 7), 7);
    CryptoPrefs::SetString("words", "twelve");
    EXPECT_EQ(CryptoPrefs::GetInt("words", 5), 0) << "text that does not parse reads as 0";
    EXPECT_TRUE(CryptoPrefs::HasKey("wins"));
    CryptoPrefs::DeleteKey("wins");
    EXPECT_FALSE(CryptoPrefs::HasKey("wins"));
    CryptoPrefs::DeleteAll();
    EXPECT_FALSE(CryptoPrefs::HasKey("name"));
}

// Separates a value that is missing from one that is there but cannot be read. Read returns the
// raw value and the decrypted text as two optionals, and for each bad case the first is set and
// the second is empty, which lets a caller keep the damaged value.
TEST(CryptoPrefsTest, TheDefaultIsReturnedUndecryptedAndBadTextIsUnreadable) {
    engine::PlayerPrefs::DeleteAll();
    engine::LogCapture log;
    EXPECT_EQ(CryptoPrefs::GetString("never written", ""), "");
    EXPECT_TRUE(log.Lines().empty()) << "nothing was decrypted";

    const std::string name = CryptoPrefs::GetHash("k");
    struct Case {
        const char* what;
        std::string stored;
    };
    // Written with another key (the same text, the same IV): it decrypts to bytes that are not UTF-8 text.
    std::string otherKey =
        RunTool("openssl enc " + OpensslArgs("another-build-key-0123456789abcd") + " -base64 -A",
                std::string("{\"money\":5000000}") + std::string(15, '\0'));
    const Case cases[] = {
        {"not Base64", "%%%%"},
        {"a partial block", CryptoPrefs::ToBase64("short")},
        {"another build's key", otherKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes straight to the store under the hashed name, going round the encryption, so the
        // damaged text arrives exactly as given.
        engine::PlayerPrefs::SetString(name, c.stored);
        CryptoPrefs::Stored s = CryptoPrefs::Read("k");
        ASSERT_TRUE(s.stored);
        EXPECT_EQ(*s.stored, c.stored);
        EXPECT_FALSE(s.text);
        EXPECT_EQ(CryptoPrefs::GetString("k", ""), "");
    }
    engine::PlayerPrefs::SetInt(name, 5);
    EXPECT_TRUE(CryptoPrefs::Read("k").stored) << "a value of another type is unreadable, not missing";
    EXPECT_FALSE(CryptoPrefs::Read("k").text);
}
