#pragma once

#include "http/CSettingBase.h"

#include <array>
#include <QByteArray>

namespace http {

// The camera's two video channels (channels.cgi), as 8-bit texts the camera sent.
class CChannelsSetting final : public CSettingBase
{
public:
    // Capacities include the terminating zero of the camera's buffers.
    static constexpr qsizetype kTextSize = 8;
    static constexpr qsizetype kCodecSize = 64;

    struct Channel
    {
        QByteArray enabled;
        QByteArray videoCodecType;
        QByteArray resolutionWidth;
        QByteArray resolutionHeight;
        QByteArray frameRate;
        QByteArray constantBitrate;
        QByteArray bitrateInKbps;
        QByteArray transportType;
        QByteArray multicastEnabled;
        QByteArray audioCodecType;

        friend bool operator==(const Channel&, const Channel&) = default;
    };

    CChannelsSetting() = default;

    // GET channels.cgi?action=get; every one of the twenty stream keys is required
    // (-102 and a reset object otherwise).
    int Query(const QString& scheme, const QString& host, int port, const QString& user,
              const QString& password) override;
    void Reset() override;

    // Writes both channels (without multicast and audio) to the camera last queried.
    int UpdateChannels();
    // Turns channel 2 into the stream the MSN notification sends.
    void UseMsnStream();
    // Channel 1 or 2 is enabled, unicast and not the MSN stream.
    bool IsLiveViewChannel(int channel) const;

    // Channel 1 or 2.
    Channel& channel(int number) { return m_channels[number == 2 ? 1 : 0]; }
    const Channel& channel(int number) const { return m_channels[number == 2 ? 1 : 0]; }

private:
    bool ReadChannel(QByteArrayView answer, int number);
    QString ChannelText(int number) const;

    std::array<Channel, 2> m_channels;
};

} // namespace http
