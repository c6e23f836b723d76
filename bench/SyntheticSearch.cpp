/*
 * Builds synthetic multicast replies and keeps handed-in replies by MAC, so a second round of the
 * same numbers overwrites cameras rather than adding them.
 */
#include "SyntheticSearch.h"

namespace bench {

discovery::CameraRecord syntheticCamera(int number)
{
    discovery::CameraRecord record;
    // Number 300 is 0x00012C, giving MAC 02:54:56:00:01:2c; each byte is two lowercase hex digits.
    const QString mac = QStringLiteral("02:54:56:%1:%2:%3")
                            .arg(number >> 16 & 0xff, 2, 16, QLatin1Char('0'))
                            .arg(number >> 8 & 0xff, 2, 16, QLatin1Char('0'))
                            .arg(number & 0xff, 2, 16, QLatin1Char('0'));
    record.header.macAddress.assignTerminated(mac.toUtf8());
    record.header.modelName.assignTerminated("TC-2000");
    record.nameBlock.cameraName.assign(QByteArray("Camera ") + QByteArray::number(number));
    record.deviceInfo.firmwareVersion.assign("1.4.2");
    record.currentIpAddress =
        QStringLiteral("10.9.%1.%2").arg(1 + number / 250).arg(1 + number % 250);
    record.foundBy = discovery::CameraRecord::kByMulticast;
    return record;
}

void SyntheticSearch::receive(const discovery::CameraRecord& reply)
{
    if (discovery::CameraRecord* known = m_found.findByMac(reply.macAddress()))
        *known = reply;
    else
        m_found.append(reply);
}

} // namespace bench
