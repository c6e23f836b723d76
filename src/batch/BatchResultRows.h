#pragma once

#include <QList>
#include <QString>

namespace base {
class TextLookup;
}
namespace discovery {
class CameraList;
}

namespace batch {

// One camera of a Mass Deployment run as the import list named it, kept for the result
// page whether or not the camera was found.
struct BatchHandOverEntry
{
    QString macAddress;
    QString cameraName;
    QString ipAddress;
};

// One row of the result page.
struct BatchResultRow
{
    int number; // 1-based
    QString cameraName, macAddress, ipAddress, firmware, state;
    bool succeeded; // the camera's result is 0
    QString cause;  // why it did not succeed; empty when it did
};

// A row per hand-over entry, in order: a camera still listed shows its current name, MAC,
// address, firmware, state and cause; one no longer listed shows the entry's texts, no
// firmware and the "not listed" state and cause.
QList<BatchResultRow> buildBatchResultRows(const QList<BatchHandOverEntry>& handOver,
                                           const discovery::CameraList& cameras,
                                           const base::TextLookup& texts);

} // namespace batch
