#pragma once

#include "MulticastHandler.h"
#include "Responder.h"
#include "SimulatorContext.h"
#include "UdpFanout.h"

#include <memory>
#include <QObject>

namespace camsim {


// The multicast configuration protocol on 234.2.2.9:14675: answers go back to the group, so
// that a PC on any subnet of the segment hears them. Applies the camera's dropped and late
// answers, logs every request for this camera, and moves the address after a configuration
// answer has left.
class MulticastResponder final : public QObject, public Responder
{
    Q_OBJECT

public:
    explicit MulticastResponder(const SimulatorContext& context);
    ~MulticastResponder() override;

    QString name() const override { return QStringLiteral("multicast"); }
    bool start(QString* error) override;

private:
    void onDatagram(const Datagram& datagram);
    void send(const MulticastOutcome& outcome);

    SimulatorContext m_context;
    MulticastHandler m_handler;
    UdpSeat m_seat;
};

} // namespace camsim
