#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>

namespace recorder {

constexpr qsizetype kMaxEncryptedPasswordBytes = 312;

// The password as the video recorder's site file carries it: a 320-byte block (the
// length as "%8d", then the password's bytes, then zeros) encrypted with three-key Triple
// DES in ECB mode, as 640 upper-case hexadecimal digits. Nothing when the password is
// longer than 312 bytes or the cipher is not available.
std::optional<QByteArray> encryptPassword(QByteArrayView password);

// Two upper-case hexadecimal digits per byte, in order.
QByteArray upperHex(QByteArrayView bytes);

} // namespace recorder
