/*
 * Encrypts a password into the recorder's site-file form. The password is framed in a fixed
 * 320-byte block, encrypted with OpenSSL's three-key Triple DES in ECB mode with padding turned
 * off, and the ciphertext is returned as upper-case hexadecimal.
 */
#include "recorder/CredentialEncryption.h"

#include <array>
#include <cstring>
#include <memory>
#include <openssl/evp.h>

namespace recorder {
namespace {

// 320 is a multiple of the 8-byte DES block, so with padding off the whole block encrypts in one
// update call and the output is exactly 320 bytes.
constexpr qsizetype kBlockSize = 320;
constexpr qsizetype kLengthFieldSize = 8;
// K1, K2 and K3 one after another, used directly as key bytes.
constexpr char kKeys[] = "ZORKAVELTIMBRUNEWASPELIQ";

QByteArray plaintextBlock(QByteArrayView password)
{
    QByteArray block(kBlockSize, '\0');
    // The length is written in decimal, right-aligned with spaces in 8 characters: a 3-byte
    // password gives "       3". The 312-byte limit (320 minus 8) keeps the password inside the
    // block, and the remaining bytes stay zero.
    const QByteArray length = QByteArray::number(password.size()).rightJustified(kLengthFieldSize);
    std::memcpy(block.data(), length.constData(), kLengthFieldSize);
    std::memcpy(block.data() + kLengthFieldSize, password.data(), size_t(password.size()));
    return block;
}

} // namespace

std::optional<QByteArray> encryptPassword(QByteArrayView password)
{
    if (password.size() > kMaxEncryptedPasswordBytes)
        return std::nullopt;
    const QByteArray plaintext = plaintextBlock(password);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray ciphertext(kBlockSize, '\0');
    int written = 0;
    // Any failing step, or an output shorter than the block, yields nothing rather than a partial
    // ciphertext.
    const bool encrypted =
        context &&
        EVP_EncryptInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(kKeys), nullptr) == 1 &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(ciphertext.data()),
                          &written, reinterpret_cast<const unsigned char*>(plaintext.constData()),
                          int(plaintext.size())) == 1 &&
        written == kBlockSize;
    if (!encrypted)
        return std::nullopt;
    return upperHex(ciphertext);
}

QByteArray upperHex(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex().toUpper();
}

} // namespace recorder
