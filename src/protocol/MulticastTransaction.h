#pragma once

#include "protocol/MulticastCommand.h"

#include <QByteArray>

namespace discovery {

struct CameraRecord;

// One request/acknowledgement exchange of a worker thread with one camera, on a socket of
// its own: the request is resent every 3 s until the acknowledgement with the expected
// command and the camera's MAC arrives or the record's time limit is used up. Blocks the
// calling (worker) thread; writes only the given record.
struct MulticastTransaction
{
    MulticastTransaction(CameraRecord& camera, QByteArray requestDatagram, quint16 acknowledgement)
        : record(&camera), request(std::move(requestDatagram)),
          expectedAcknowledgement(acknowledgement)
    {
    }

    CameraRecord* record;
    QByteArray request;
    quint16 expectedAcknowledgement;
    QByteArray reply; // the accepted acknowledgement
    bool done = false;
};

void runMulticastTransaction(MulticastTransaction& transaction);

// Worker operations; each leaves its outcome in the record's result.
// Asks for the HTTP and HTTPS services: 0 and both stored, or -2.
void workerHttpInformQuery(CameraRecord& record);
// Checks the record's credentials with BD_AUTH_REQ: 0 accepted with privilege 1, -303
// accepted with another privilege, -301 refused, -2 no answer; -1 for any other answer.
void workerAuthenticateByMulticast(CameraRecord& record);
// Asks for the camera's addressing (BD_NETWORK_QUERY_REQ): 0 and the acknowledged network
// block and IP address stored, or -2.
void workerNetworkQuery(CameraRecord& record);
// Sends the record's network block (BD_NETWORK_CONF_REQ): 0 when the camera reports the
// change done (status 7), -401 for any other status, -2 no answer.
void workerNetworkConfigure(CameraRecord& record);

} // namespace discovery
