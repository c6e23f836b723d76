#pragma once

#include <QString>
#include <QStringList>

namespace discovery {

struct CameraRecord;

// The interface of the multicast, UPnP and broadcast searches. Each search collects the
// cameras it finds; the collection loop copies them into the camera list.
class IIPCamSearch
{
public:
    IIPCamSearch() = default;
    IIPCamSearch(const IIPCamSearch&) = delete;
    IIPCamSearch& operator=(const IIPCamSearch&) = delete;
    virtual ~IIPCamSearch() = default;

    // Manufacturer names a reply must contain to be accepted. 0, or -1 when the search
    // cannot work on this machine.
    virtual int setBrands(const QStringList& brands) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isFinished() const = 0;
    // Number of cameras the search holds.
    virtual int count() const = 0;
    // Copies the camera at index; 0, or -1 when the index is out of range.
    virtual int getCamera(int index, CameraRecord& out) const = 0;
    // After one pass over all adapters, repeats the pass every periodMs.
    virtual void setRepeat(int periodMs) = 0;
    // Copies the camera with that MAC; 0, or -1 when the search does not hold it.
    virtual int query(const QString& mac, CameraRecord& out) const = 0;
    // The device type to search for; false for searches without device types.
    virtual bool setDeviceType(const QString& deviceType) = 0;
    // Time limit of the search in milliseconds, where the search has one.
    virtual void setTimeLimit(int ms) = 0;
    // Replies the PC dropped for want of buffer room before the search could read them;
    // 0 for a search that cannot tell.
    virtual qint64 droppedReplies() const { return 0; }
};

} // namespace discovery
