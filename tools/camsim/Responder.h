#pragma once

#include <QString>

namespace camsim {

// One protocol the camera speaks (multicast, broadcast; HTTP and UPnP join the same way).
// Made by CameraSimulator with the SimulatorContext, started on the main thread once the
// camera's address is on its interface, stopped by its destructor.
class Responder
{
public:
    virtual ~Responder() = default;
    virtual QString name() const = 0;
    virtual bool start(QString* error) = 0;
};

} // namespace camsim
