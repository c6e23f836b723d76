#pragma once

#include "camera/CameraRecord.h"
#include "recorder/SiteRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace recorder {

// The video recorder's site file in memory: root and node element names and the sites of
// its one group, in file order.
class SiteDocument final
{
public:
    static constexpr char16_t kDefaultRootName[] = u"CMS_SETTING";
    static constexpr char16_t kDefaultNodeName[] = u"NODE";

    // Reads the content of a site file. Bytes that are not well-formed XML give an empty
    // document; so does a document without a root element. Unknown attributes are
    // ignored, missing ones leave their values empty.
    static SiteDocument fromXml(QByteArrayView bytes);

    // The site file: root, node (dis="Groups" start="1"), group (dist="New Group") and one
    // SITE per record with its 22 attributes in fixed order, dis and UPnP both carrying
    // the camera name. No XML declaration; one element a line, four spaces per level.
    // Characters XML cannot carry become U+FFFD; line ends become LF, as a reader would
    // see them anyway.
    QByteArray toXml() const;

    // Replaces the last record that the new record matches (by its match mode), or
    // appends the new record when none does.
    void merge(const SiteRecord& record);

    // Builds the camera's site record and merges it. False, leaving the document as it
    // was, when the camera's password cannot be encrypted.
    bool addCamera(const discovery::CameraRecord& camera);
    // Adds the cameras in order; false at the first whose password cannot be encrypted.
    bool addCameras(const QList<discovery::CameraRecord>& cameras);

    const QString& rootName() const { return m_rootName; }
    const QString& nodeName() const { return m_nodeName; }
    const QList<SiteRecord>& records() const { return m_records; }
    // How many sites fromXml read.
    int readCount() const { return m_readCount; }

private:
    QString m_rootName = QString::fromUtf16(kDefaultRootName);
    QString m_nodeName = QString::fromUtf16(kDefaultNodeName);
    QList<SiteRecord> m_records;
    int m_readCount = 0;
};

} // namespace recorder
