/*
 * Encodes the broadcast search request and turns reply datagrams into camera records. decodeReply
 * strips the zero terminator, undoes the Base64 and the byte inversion, and deals the
 * comma-separated items into ten slots. Each slot is checked by kSlotChecks and cut to one less
 * than its kSlotWidths entry. recordFromReply then maps fixed slot numbers into a CameraRecord.
 * Both tables are indexed by the same slot number and must stay kSlotCount long.
 */
#include "protocol/BroadcastCodec.h"

#include "camera/Ipv4Text.h"

#include <QList>

namespace discovery::broadcast {
namespace {

constexpr qsizetype kMaxReplyText = 255;
constexpr std::array<qsizetype, kSlotCount> kSlotWidths{32, 32, 32, 16, 8, 16, 16, 16, 24, 64};

enum class SlotCheck
{
    None,
    Ipv4,
    Port,
    Mac
};
constexpr std::array<SlotCheck, kSlotCount> kSlotChecks{
    SlotCheck::None, SlotCheck::None, SlotCheck::None, SlotCheck::Ipv4, SlotCheck::Port,
    SlotCheck::Ipv4, SlotCheck::None, SlotCheck::None, SlotCheck::Mac,  SlotCheck::None};

// Complements every byte, so applying it twice gives back the input; the same function encodes
// requests and decodes replies.
QByteArray inverted(QByteArrayView bytes)
{
    QByteArray result(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        result[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
    return result;
}

// Limiting the digit count keeps the running value within quint32 before the range check: with
// five digits the largest value is 99999, so "65536" fails on value and "123456" fails on length.
bool isDecimalUpTo(QByteArrayView text, int maxDigits, quint32 maxValue)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    quint32 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + quint32(c - '0');
    }
    return value <= maxValue;
}

bool passes(SlotCheck check, QByteArrayView item)
{
    switch (check) {
    case SlotCheck::Ipv4:
        return parseDottedQuad(item).has_value();
    case SlotCheck::Port:
        return isDecimalUpTo(item, 5, 65535);
    case SlotCheck::Mac:
        // Only the colon count is checked, so any item with five colons passes whatever its other
        // characters are.
        return item.count(':') >= 5;
    case SlotCheck::None:
        return true;
    }
    return false;
}

} // namespace

QByteArray requestDatagram(const QByteArray& companyName)
{
    const QByteArray text = companyName + ", 00, ????";
    return inverted(text).toBase64() + '\0';
}

std::optional<ReplySlots> decodeReply(QByteArrayView datagram, const QByteArray& companyName)
{
    // Only the bytes before the first zero are decoded; a datagram with no zero is decoded whole.
    const qsizetype end = datagram.indexOf('\0');
    const auto decoded =
        QByteArray::fromBase64Encoding((end < 0 ? datagram : datagram.first(end)).toByteArray(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray text = inverted(decoded.decoded.left(kMaxReplyText));
    if (!text.startsWith(companyName))
        return std::nullopt;

    ReplySlots slots;
    int slot = 0;
    for (const QByteArray& item : text.split(',')) {
        if (slot == kSlotCount)
            break;
        // A failing item leaves slot unchanged, so the next item is tried for the same slot; slots
        // never reached stay empty.
        if (!passes(kSlotChecks[slot], item))
            continue;
        // Keeps at most width minus one bytes, e.g. 15 bytes for the 16-wide address slot 3.
        slots[slot] = item.left(kSlotWidths[slot] - 1);
        ++slot;
    }
    return slots;
}

std::optional<CameraRecord> recordFromReply(const ReplySlots& slots, const QByteArray& companyName)
{
    const QByteArray& model = slots[0];
    if (!slots[1].contains("KTR-500C") ||
        QString::fromUtf8(model).contains(u"NVR", Qt::CaseInsensitive) || slots[3].isEmpty())
        return std::nullopt;

    CameraRecord record;
    record.header.modelName.assign(model);
    // Only a model that contains the same string fills the manufacturer and camera name fields;
    // other models leave them at their defaults.
    if (QString::fromUtf8(model).contains(u"KTR-500C", Qt::CaseInsensitive)) {
        record.manufacturerText.assignTerminated(companyName);
        record.deviceInfo.manufacturer.assign(companyName);
        record.nameBlock.cameraName.assign(model);
    }
    record.header.macAddress.assign(slots[8]);
    record.deviceInfo.textAt130.assign(slots[8]);
    record.keyText.assignTerminated(slots[8]);
    record.currentIpAddress = QString::fromUtf8(slots[3]);
    record.network.ipAddress.assign(slots[3]);
    // toInt gives 0 when slot 4 was never reached and so stayed empty.
    record.http.port = slots[4].toInt();
    record.http.enabled = 1;
    record.network.subnetMask.assign(slots[5]);
    record.network.gateway.assign(slots[6]);
    record.network.dns1.assign(slots[7]);
    return record;
}

} // namespace discovery::broadcast
