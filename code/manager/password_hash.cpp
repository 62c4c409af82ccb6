/*
 * Turns typed passwords into salted Argon2id hashes kept as text, and checks typed text against
 * them, using libsodium. hash_password draws a salt, runs derive and encodes salt and hash
 * together; password_matches decodes them, runs derive again with the stored salt and compares.
 * Both rely on the same derive, and the text does not record its limits, so changing them makes
 * existing hashes stop matching.
 */
#include "code/manager/password_hash.h"

#include <sodium.h>

#include <cstring>

namespace {

constexpr const char* tag = "$a2$";
constexpr std::size_t tag_length = 4;
constexpr std::size_t salt_size = crypto_pwhash_SALTBYTES;  // 16
constexpr std::size_t hash_size = 16;
constexpr int encoding = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;

// sodium_init may be called repeatedly; it returns 1 once the library is set up, so only a
// negative value is a failure.
bool ready() { return sodium_init() >= 0; }

bool derive(const char* typed, const unsigned char* salt, unsigned char* hash)
{
    return crypto_pwhash(hash, hash_size, typed, std::strlen(typed), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                         crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool decode(const char* stored, unsigned char* salt_and_hash)
{
    if (!stored || std::strncmp(stored, tag, tag_length) != 0) return false;
    const std::size_t length = strnlen(stored, password_field_size);
    // Reaching the full field size means there is no terminator, so the text is rejected.
    if (length >= password_field_size) return false;
    std::size_t written = 0;
    if (sodium_base642bin(salt_and_hash, salt_size + hash_size, stored + tag_length, length - tag_length, nullptr,
                          &written, nullptr, encoding) != 0)
        return false;
    return written == salt_size + hash_size;
}

}  // namespace

bool hash_password(const char* typed, char* stored)
{
    if (!stored) return false;
    // Clearing first means that every later failure leaves the field empty.
    std::memset(stored, 0, password_field_size);
    if (!typed || !*typed) return true;
    if (!ready()) return false;
    unsigned char salt_and_hash[salt_size + hash_size];
    randombytes_buf(salt_and_hash, salt_size);
    if (!derive(typed, salt_and_hash, salt_and_hash + salt_size)) return false;
    char text[password_field_size] = {};
    std::memcpy(text, tag, tag_length);
    sodium_bin2base64(text + tag_length, sizeof text - tag_length, salt_and_hash, sizeof salt_and_hash, encoding);
    std::memcpy(stored, text, password_field_size);
    sodium_memzero(salt_and_hash, sizeof salt_and_hash);
    return true;
}

bool is_password_hash(const char* stored)
{
    unsigned char salt_and_hash[salt_size + hash_size];
    return decode(stored, salt_and_hash);
}

bool password_matches(const char* stored, const char* typed)
{
    if (!typed || !ready()) return false;
    unsigned char salt_and_hash[salt_size + hash_size];
    if (!decode(stored, salt_and_hash)) return false;
    unsigned char hash[hash_size];
    const bool made = derive(typed, salt_and_hash, hash);
    // The hash is compared only if derive succeeded, since otherwise its bytes mean nothing.
    const bool same = made && sodium_memcmp(hash, salt_and_hash + salt_size, hash_size) == 0;
    sodium_memzero(hash, sizeof hash);
    return same;
}

void clear_password_text(char* buffer, std::size_t size)
{
    if (buffer && size) sodium_memzero(buffer, size);
}
