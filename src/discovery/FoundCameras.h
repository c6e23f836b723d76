#pragma once

#include "camera/CameraRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace discovery {

// The cameras a search has found, with the brand names it accepts. Serves the searches'
// count, get-camera and query operations; a camera is found by its MAC directly.
class FoundCameras final
{
public:
    void setBrands(const QStringList& brands) { m_brands = brands; }
    // Whether the manufacturer text contains one of the brand names (any case); no brand
    // names accept nothing.
    bool acceptsManufacturer(const QString& manufacturer) const;

    int count() const { return int(m_cameras.size()); }
    int getCamera(int index, CameraRecord& out) const;      // 0, or -1 out of range
    int query(const QString& mac, CameraRecord& out) const; // 0, or -1 when not held
    CameraRecord* findByMac(const QString& mac);
    void append(const CameraRecord& camera);

private:
    QStringList m_brands;
    QList<CameraRecord> m_cameras;
    QHash<QString, qsizetype> m_indexOfMac;
};

} // namespace discovery
