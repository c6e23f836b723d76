#pragma once

#include <array>
#include <cstddef>
#include <QString>

namespace recorder {

// One camera of the video recorder's site file: 22 texts and the field a merge compares.
struct SiteRecord
{
    // Positions of the texts.
    enum Value : std::size_t
    {
        MatchKey = 0, // as read from "dis"; not written (dis is written from CameraName)
        UsingIp,
        DomainName,
        Ip, // `SiteIpNumber`
        Port,
        UserName,
        Password, // encrypted, 640 hexadecimal digits
        Channel,
        Model,
        StreamType,
        CameraName, // written as UPnP and as dis
        FirmwareVersion,
        Mac,
        ModelName,
        Protocol,
        AudioCodec,
        VideoCodec,
        VideoWidth,
        VideoHeight,
        OsdSiteName,
        OsdTime,
        SyncUpnp,
        kValueCount
    };

    // Values of matchMode: which text identifies the same site.
    static constexpr int kMatchByName = 0;
    static constexpr int kMatchByIp = 1;
    static constexpr int kMatchByMac = 2;
    static constexpr int kMatchByModelName = 3;
    static constexpr int kMatchByFirmware = 4;

    std::array<QString, kValueCount> values;
    int matchMode = kMatchByIp;

    QString& operator[](Value index) { return values[index]; }
    const QString& operator[](Value index) const { return values[index]; }

    // Whether other describes the same site under this record's match mode (exact text
    // equality of the compared value); an unknown mode matches nothing.
    bool matches(const SiteRecord& other) const;

    friend bool operator==(const SiteRecord&, const SiteRecord&) = default;
};

} // namespace recorder
