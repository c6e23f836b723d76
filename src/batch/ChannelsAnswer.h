#pragma once

#include "camera/BatchSettings.h"
#include "camera/StreamDescription.h"

#include <optional>
#include <QByteArrayView>

// Reading a native camera's channels.cgi?action=get answer in mass deployment: each key
// is found as "KEY=" anywhere in the answer and its value runs to the line end.
namespace batch {

// The first enabled channel ("CHn.enabled=1") as "Stream n" with its codecs and size;
// nothing when neither channel is enabled.
std::optional<discovery::StreamDescription> enabledStreamDescription(QByteArrayView answer);

// Both channels' settings as the camera settings file holds them; a key the answer lacks
// leaves its field. The camera's quality (10 to 100) is stored in tenths.
void storeChannelSettings(QByteArrayView answer, discovery::BatchSettings& batch);

} // namespace batch
