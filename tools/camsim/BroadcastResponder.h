#pragma once

#include "Responder.h"
#include "SimulatorContext.h"
#include "UdpFanout.h"

#include <memory>
#include <QObject>

namespace camsim {


// The text search on port 6666 (cameras whose answers.broadcast is on): a request that
// decodes to exactly the search text gets the camera's ten items back, broadcast to
// 255.255.255.255 at the request's source port out of the camera's interface, so a PC on
// any subnet hears it. Every datagram that arrives is logged, readable or not.
class BroadcastResponder final : public QObject, public Responder
{
    Q_OBJECT

public:
    explicit BroadcastResponder(const SimulatorContext& context);
    ~BroadcastResponder() override;

    QString name() const override { return QStringLiteral("broadcast"); }
    bool start(QString* error) override;

private:
    void onDatagram(const Datagram& datagram);

    SimulatorContext m_context;
    UdpSeat m_seat;
};

} // namespace camsim
