#pragma once

#include <QString>

namespace discovery {

// The first stream of a camera as read back from it, for the site exports.
struct StreamDescription
{
    QString streamName; // for example "Stream 1"
    QString videoCodec;
    QString audioCodec;
    QString videoWidth; // decimal text
    QString videoHeight;

    friend bool operator==(const StreamDescription&, const StreamDescription&) = default;
};

} // namespace discovery
