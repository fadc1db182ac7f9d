#pragma once
// Protected preference values: the name is the MD5 hex of the key, the value the Base64 text of the UTF-8
// bytes encrypted with AES-256-CBC and zero padding (0x00 bytes up to the next 16, none when already whole).
// The key (32 characters) and IV (24 Base64 characters, 16 bytes) are build settings, VAELORIA_SAVE_KEY and
// VAELORIA_SAVE_IV (docs/saves.md); a value written with other settings reads as unreadable, never as a
// crash.
//
// A thin layer over engine::PlayerPrefs: everything lives in the same store file and is written by its Save.
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace vaeloria {

class CryptoPrefs {
public:
    static void SetString(std::string_view key, std::string_view text);
    // The decrypted value, or `defaultValue` when the key was never written. A value equal to the default is
    // returned as it is, undecrypted; a value that does not decrypt gives the empty text (logged).
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Numbers travel as their text form; text that does not parse reads as 0.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Clears the whole preference store, plain values included.
    static void DeleteAll();
    // Hands the store to its writer thread (see PreferenceStore::SaveInBackground); never waits for the disk.
    static void Save();

    // What the store holds for `key`: `stored` is the raw Base64 text (absent when never written) and
    // `text` its plaintext when it decrypts (nullopt for bad Base64, a partial block or invalid UTF-8).
    struct Stored {
        std::optional<std::string> stored;
        std::optional<std::string> text;
    };
    static Stored Read(std::string_view key);

    // 32 lowercase hex digits of the MD5 of the key's UTF-8 bytes.
    static std::string GetHash(std::string_view key);
    static std::string Encrypt(std::string_view text);
    // Base64-decodes, decrypts, keeps the whole buffer as UTF-8 and drops trailing NULs. Empty on failure.
    static std::string Decrypt(std::string_view text);
    static std::optional<std::string> TryDecrypt(std::string_view text);

    // Base64 (standard alphabet, '=' padding). Decoding is strict: nullopt on any other character, a length
    // not a multiple of 4 or misplaced padding.
    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);
    // True when the build's key and IV have the required shape (checked again at configure time).
    static bool KeysValid();
};

} // namespace vaeloria
