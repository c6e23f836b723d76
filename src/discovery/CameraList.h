#pragma once

#include "discovery/CameraRecord.h"

#include <map>
#include <optional>
#include <QString>
#include <QStringList>

namespace discovery {

// All cameras the wizard has seen, keyed by MAC address text. The key order lists the
// cameras found since the last clear, in the order they were first inserted; only those
// count as present. Records of older cameras stay stored so that a kept network block
// survives a clear.
//
// Stored records never move: workers may hold a pointer from Lookup() while the list
// takes in further cameras.
class CameraList final
{
public:
    CameraList() = default;
    CameraList(const CameraList&) = delete;
    CameraList& operator=(const CameraList&) = delete;

    bool Contains(const QString& mac) const { return Lookup(mac) != nullptr; }

    // The stored record for reading and editing in place, or nullptr when not present.
    CameraRecord* Lookup(const QString& mac);
    const CameraRecord* Lookup(const QString& mac) const;

    // Stores the record under its MAC. A busy stored record is left alone; otherwise the
    // new record replaces it, except for a known network block at the same IP address.
    void insertOrUpdate(const CameraRecord& record);

    int count() const { return static_cast<int>(m_keyOrder.size()); }
    std::optional<QString> keyAt(int index) const;

    // Forgets the key order and resets FoundBy and busy of every stored record.
    void clear();

private:
    static void replaceKeepingNetwork(CameraRecord& stored, const CameraRecord& fresh);

    QStringList m_keyOrder;
    std::map<QString, CameraRecord> m_records;
};

} // namespace discovery
