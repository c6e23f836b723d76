#pragma once

#include "camera/BatchSettings.h"
#include "http/CgiTarget.h"
#include "http/MsnAccount.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace discovery {
struct CameraRecord;
struct NetworkBlock;
} // namespace discovery

// The camera's own CGI programs under /cgi-bin/. Every call returns a result code: the
// HTTP layer's code when the request fails (-1, -2, -101, -301), otherwise the outcome
// of the answer (-102 a required key is missing, -103 the camera refused the values).
// Single-camera calls run through RunCgiRequest and keep the caller's events flowing;
// the mass-deployment posts run on the calling (worker) thread.
namespace http {

// Bits of the optional-pages mask reported by featureList.cgi.
constexpr quint32 kOptionalPageDiscovery = 1;
constexpr quint32 kOptionalPageMsn = 2;

// basicNetwork.cgi get: needs "addressType"; stores it and each address that is present
// in the camera's network block.
int BasicNetworkGet(discovery::CameraRecord& camera);
// The same reading of an answer already received: 0, or -102 without "addressType".
int StoreBasicNetworkAnswer(QByteArrayView answer, discovery::NetworkBlock& network);

// Body of basicNetwork.cgi set: DHCP when settings.addressType is DHCP, else static.
QString BasicNetworkSetBody(const discovery::NetworkBlock& settings);

// basicNetwork.cgi set: DHCP when settings.addressType is DHCP, else the static
// addresses of settings. A "statusCode" other than "0" is a refusal (-1).
int BasicNetworkSet(const discovery::CameraRecord& camera, const discovery::NetworkBlock& settings);

// http.cgi get: marks the camera's HTTP service on with the reported port, or off with
// port 80 (later requests then use HTTPS).
int HttpServiceGet(discovery::CameraRecord& camera);

// featureList.cgi get: pages receives the optional-page bits the camera offers (0 on
// failure); the caller adds them to its mask.
int FeatureListGet(const discovery::CameraRecord& camera, quint32& pages);

// GET of system.cgi on the calling thread; only the result code counts (reachability and
// credentials).
int SystemProbe(const CgiTarget& target);

// Discovery.cgi name check and registration.
int DiscoveryCheck(const CgiTarget& target, const QString& name);
int DiscoverySet(const CgiTarget& target, int enabled, const QString& name, int refreshTime);

// The result of a single-camera channels.cgi update answer.
int ChannelsUpdateResult(QByteArrayView answer);

// msn.cgi get and set.
int MsnGet(const discovery::CameraRecord& camera, MsnAccount& account);
int MsnSet(const discovery::CameraRecord& camera, const MsnAccount& account);

// Mass deployment: POST of a body to a CGI program with HttpPost; the answer is left to
// the caller's rules.
int PostCgi(const CgiTarget& target, const char* program, const QString& body, QString& answer);

// Bodies of the mass-deployment posts.
QString UpnpNameBody(const QString& friendlyName);                        // upnp.cgi
QString UsersUpdateBody(const QString& user, const QString& newPassword); // users.cgi
// camera.cgi: the overlay settings of the batch; empty when there is nothing to set.
QString CameraOverlayBody(const discovery::BatchSettings& batch);
// channels.cgi: the stream settings of the batch; empty when there is nothing to set. A
// stream without a bit rate sends its quality times ten.
QString ChannelsMassUpdateBody(const discovery::BatchSettings& batch);

} // namespace http
