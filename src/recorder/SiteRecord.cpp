/*
 * Decides whether two site records describe the same site by comparing the one text chosen by the
 * match mode.
 */
#include "recorder/SiteRecord.h"

#include <optional>

namespace recorder {

namespace {

std::optional<SiteRecord::Value> comparedValue(int matchMode)
{
    switch (matchMode) {
    case SiteRecord::kMatchByName:
        return SiteRecord::CameraName;
    case SiteRecord::kMatchByIp:
        return SiteRecord::Ip;
    case SiteRecord::kMatchByMac:
        return SiteRecord::Mac;
    case SiteRecord::kMatchByModelName:
        return SiteRecord::ModelName;
    case SiteRecord::kMatchByFirmware:
        return SiteRecord::FirmwareVersion;
    default:
        return std::nullopt;
    }
}

} // namespace

bool SiteRecord::matches(const SiteRecord& other) const
{
    const auto value = comparedValue(matchMode);
    // An unknown mode gives no compared value and so never matches; merge then always appends. For
    // example, in ip mode the Ip texts "3232235786" and "3232235786" match.
    return value && values[*value] == other.values[*value];
}

} // namespace recorder
