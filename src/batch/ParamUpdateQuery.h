#pragma once

#include "camera/BatchSettings.h"
#include "camera/StreamDescription.h"

#include <optional>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The param.cgi update queries of a KTR-500C-class video server in mass deployment, built
// from the list answer that precedes each update. Lists are the text after
// "root.NAME=" up to the line end, split at commas.
namespace batch {

// The list of a parameter; nothing when the answer lacks it.
std::optional<QStringList> paramList(QByteArrayView answer, const char* name);

// Video update: the image format list with the stream's codec added when missing, the
// resolution list with the stream's size named in item 0 (MJPEG) or item 1 (other
// codecs), then bit rate and frame rate. A size without a name is first snapped to the
// nearest named one, which is written back to the stream.
QString paramVideoUpdateQuery(QByteArrayView answer, discovery::BatchSettings::Stream& stream);

// Audio update: on or off and the audio format list with the stream's codec added when
// missing; just "action=update" when the answer has no audio format list.
QString paramAudioUpdateQuery(QByteArrayView answer,
                              const discovery::BatchSettings::Stream& stream);

// Stream 1 as the device reports it after the changes: MJPEG in the first resolution item
// unless that is disabled, else H264 in the second; audio codec the first audio format.
discovery::StreamDescription paramStreamDescription(QByteArrayView answer);

} // namespace batch
