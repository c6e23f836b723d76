#pragma once

#include "http/CgiTarget.h"

#include <optional>
#include <QByteArrayView>
#include <QString>

namespace discovery {
struct CameraRecord;
struct NetworkBlock;
} // namespace discovery

// The param.cgi and pwdgrp.cgi interface of the KTR-500C-class video servers: settings
// are a tree of "root." parameters listed and updated through GET queries.
namespace http {

// Stores every known parameter present in a list answer in the camera record (firmware,
// stream 1 of the batch settings, addressing, ports); missing ones leave their fields.
// Stream 1 transport and rate mode become "0" and its quality "6".
void StoreParamProperties(QByteArrayView answer, discovery::CameraRecord& camera);

// Single camera: lists the Properties, Image.I0.Appearance, Properties.Audio, Network and
// Framerate groups with the given login, on the calling thread (a worker: it blocks until
// the answer or the time-out). On success the login becomes the record's credentials and
// the properties are stored.
int ReadParamProperties(discovery::CameraRecord& camera, const QString& user,
                        const QString& password);

// Mass deployment: lists every group with the record's login on the calling thread and
// stores the properties; the record is marked busy meanwhile.
int ReadParamPropertiesOnWorker(discovery::CameraRecord& camera);

// Lists the Brand group with the target's login: 0 accepted, -301 refused, -2 no answer.
int ParamCredentialsProbe(const CgiTarget& target);

// GET of param.cgi or pwdgrp.cgi with the whole query; the HTTP result is the outcome.
int ParamRequest(const CgiTarget& target, const QString& query);
int PwdgrpRequest(const CgiTarget& target, const QString& query);

// Parameters to append to "action=update" (mass deployment).
// Video: the image format list and the resolution list when given, then the bit rate and
// the frame rate of the codec's kind (H264 when the codec contains "H264", else Mjpeg). An
// empty bit rate or frame rate is left out: the device would refuse the whole update.
QString ParamVideoParameters(const std::optional<QString>& formats,
                             const std::optional<QString>& resolutions, const QString& codec,
                             const QString& bitRate, const QString& frameRate);
// Audio: "yes"/"no" and the audio format list.
QString ParamAudioParameters(bool enabled, const QString& formats);
QString ParamUpnpParameters(const QString& friendlyName);

// Whole update queries of the network step.
QString ParamUpnpNetworkQuery(const QString& friendlyName);
QString ParamAddressingQuery(const discovery::NetworkBlock& settings);

// The pwdgrp.cgi query that gives the login user the new password: the administrator's
// password is updated directly; another user is updated when groups (an answer listing
// the device's groups) shows them in any of the four groups, else created in all four.
QString PwdgrpPasswordQuery(const QString& loginUser, const QString& newPassword,
                            QByteArrayView groups);

// True when user is listed in one of the groups I/O, camctrl, talk or listen of the
// answer (members follow the group name, "=" and a double quote, comma-separated up to
// the closing double quote).
bool IsGroupMember(QByteArrayView groups, const QString& user);

} // namespace http
