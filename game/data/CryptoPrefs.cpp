/*
 * Stores text and numbers in the preference store under hashed names and in encrypted form. A
 * write turns numbers into text, pads to whole blocks, encrypts, encodes as Base64 and stores
 * under the hash of the key; a read runs the same steps backwards and checks the result as UTF-8.
 * Cipher serves both directions and refuses to run unless the key and IV have the right sizes.
 * Setters change the store, and Save must follow to hand it to the writer.
 */
#include "game/data/CryptoPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#ifndef VAELORIA_SAVE_KEY
#error "VAELORIA_SAVE_KEY is a build setting (see docs/saves.md)"
#endif
#ifndef VAELORIA_SAVE_IV
#error "VAELORIA_SAVE_IV is a build setting (see docs/saves.md)"
#endif

namespace vaeloria {

namespace {
// The characters themselves are the key bytes, while the IV is Base64 text that must be decoded
// first.
constexpr std::string_view KEY_TEXT = VAELORIA_SAVE_KEY;
constexpr std::string_view IV_TEXT = VAELORIA_SAVE_IV;
// The AES block size in bytes, which is also the IV length for CBC.
constexpr size_t BLOCK = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Decoded once, on first use. Text that is not valid Base64 becomes an empty string, which
// KeysValid then rejects by its size.
const std::string& IvBytes() {
    static const std::string iv = CryptoPrefs::FromBase64(IV_TEXT).value_or(std::string());
    return iv;
}

// AES-256-CBC over whole blocks with OpenSSL's own padding off: the zero padding is ours.
std::optional<std::string> Cipher(std::string_view in, bool encrypt) {
    // With padding off, OpenSSL cannot finish a partial block, so 17 bytes are refused here while
    // 16 or 32 pass.
    if (!CryptoPrefs::KeysValid() || in.size() % BLOCK != 0) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* key = reinterpret_cast<const unsigned char*>(KEY_TEXT.data());
    const auto* iv = reinterpret_cast<const unsigned char*>(IvBytes().data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) return {};
    // With OpenSSL's padding left on, a full 16-byte text would grow to 32, and decryption would
    // expect padding bytes that Encrypt never wrote.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // The spare block leaves OpenSSL room to write; the final resize cuts the buffer to the bytes
    // produced.
    std::string out(in.size() + BLOCK, '\0');
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &tail) != 1)
        return std::nullopt;
    out.resize(size_t(written + tail));
    return out;
}

// Decodes each sequence to its code point, since the byte patterns alone would let overlong forms
// and surrogates through.
bool ValidUtf8(std::string_view s) {
    // Smallest code point allowed for 0, 1, 2 and 3 continuation bytes; anything lower is an
    // overlong form.
    static constexpr uint32_t MIN[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        // The top bits of the lead byte give the number of continuation bytes: 0xC3 >> 5 is 6, so
        // one follows. A stray continuation byte such as 0x80 matches nothing and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Refuses a sequence cut off by the end of the text. The added 1 keeps a single-byte
        // character in the last place valid.
        if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
        // The mask keeps the payload bits of the lead byte. For 0xC3 0xA9 it is 0x1F, leaving 3,
        // and the loop makes (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + size_t(k)];
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (cp < MIN[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}
} // namespace

bool CryptoPrefs::KeysValid() {
    return KEY_TEXT.size() == 32 && IvBytes().size() == BLOCK;
}

std::string CryptoPrefs::ToBase64(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends. Five bytes need 8 + 1, and the resize drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::string> CryptoPrefs::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/';
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < text.size()) return std::nullopt;
            ++pad;
        } else if (!alpha || pad > 0) {
            return std::nullopt;
        }
    }
    // Sized for full groups: "QQ==" reserves 3 bytes, EVP_DecodeBlock reports 3, and taking off
    // the two padding places leaves 1.
    std::string out(text.size() / 4 * 3, '\0');
    if (text.empty()) return out;
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    out.resize(size_t(n) - pad); // DecodeBlock counts the padding as zero bytes
    return out;
}

std::string CryptoPrefs::GetHash(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty name.
    if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x4F becomes "4f".
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 15]);
    }
    return out;
}

std::string CryptoPrefs::Encrypt(std::string_view text) {
    std::string padded(text);
    // Rounds up to whole blocks: 5 bytes become 16, 16 stay 16, and empty text stays empty.
    padded.resize((padded.size() + BLOCK - 1) / BLOCK * BLOCK, '\0');
    std::optional<std::string> sealed = Cipher(padded, true);
    if (!sealed) {
        engine::Log::Error("[CryptoPrefs] encryption failed (are the save key and IV set?)");
        return {};
    }
    return ToBase64(*sealed);
}

std::optional<std::string> CryptoPrefs::TryDecrypt(std::string_view text) {
    std::optional<std::string> bytes = FromBase64(text);
    if (!bytes) return std::nullopt;
    std::optional<std::string> plain = Cipher(*bytes, false);
    if (!plain) return std::nullopt;
    // The padding length is not stored, so NULs at the end of the original text go with the
    // padding.
    while (!plain->empty() && plain->back() == '\0')
        plain->pop_back();
    // Bytes decrypted with another key seldom form valid UTF-8, so this check usually turns them
    // into nullopt.
    if (!ValidUtf8(*plain)) return std::nullopt;
    return plain;
}

std::string CryptoPrefs::Decrypt(std::string_view text) {
    std::optional<std::string> plain = TryDecrypt(text);
    if (!plain) {
        engine::Log::Warning("[CryptoPrefs] a value did not decrypt");
        return {};
    }
    return *plain;
}

void CryptoPrefs::SetString(std::string_view key, std::string_view text) {
    engine::PlayerPrefs::SetString(GetHash(key), Encrypt(text));
}

std::string CryptoPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string stored = engine::PlayerPrefs::GetString(GetHash(key), defaultValue);
    if (stored == defaultValue) return stored;
    return Decrypt(stored);
}

// Three outcomes: both fields absent when the name is unknown, only `stored` set when the value is
// unreadable, both set when it decrypts. DataManager relies on the difference to choose between a
// new game and recovery.
CryptoPrefs::Stored CryptoPrefs::Read(std::string_view key) {
    Stored s;
    const std::string name = GetHash(key);
    if (!engine::PlayerPrefs::HasKey(name)) return s;
    // A value of another type under our name reads as unreadable text, not as a missing value.
    s.stored = engine::PlayerPrefs::Store().GetString(name, "\x01");
    // The byte 0x01 is outside the Base64 alphabet, so it cannot be mistaken for an encrypted
    // value.
    if (*s.stored == "\x01") return s;
    s.text = TryDecrypt(*s.stored);
    return s;
}

void CryptoPrefs::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

int CryptoPrefs::GetInt(std::string_view key, int defaultValue) {
    // The default travels as text too, so a missing key passes through the same parse and comes
    // back unchanged.
    std::string text = GetString(key, std::to_string(defaultValue));
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" and a number too large for int both give 0.
    return err == std::errc() && end == text.data() + text.size() ? value : 0;
}

void CryptoPrefs::SetFloat(std::string_view key, float value) {
    // The shortest text that reads back as the same float.
    char buffer[32];
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetString(key, err == std::errc() ? std::string(buffer, end) : std::string("0"));
}

float CryptoPrefs::GetFloat(std::string_view key, float defaultValue) {
    char buffer[32];
    auto [dend, derr] = std::to_chars(buffer, buffer + sizeof buffer, defaultValue);
    std::string text = GetString(key, derr == std::errc() ? std::string(buffer, dend) : std::string("0"));
    float value = 0.0f;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so the finite check is needed to turn them into 0.
    return err == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 0.0f;
}

bool CryptoPrefs::HasKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(GetHash(key));
}

void CryptoPrefs::DeleteKey(std::string_view key) {
    engine::PlayerPrefs::DeleteKey(GetHash(key));
}

void CryptoPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

void CryptoPrefs::Save() {
    engine::PlayerPrefs::Store().SaveInBackground();
}

} // namespace vaeloria
