/*
 * Stores camera records by MAC and tracks which cameras are listed since the last clear, telling
 * one handler of additions, updates and clears. The key order and the position map change
 * together, while the record map can hold more because clear keeps records. Batch objects raise a
 * depth counter, and cameras listed while it is above zero are told only when the outermost batch
 * ends. lend and giveBack bracket a worker run through the busy flag, which insertOrUpdate
 * respects.
 */
#include "camera/CameraList.h"

#include "base/DiagnosticLog.h"

#include <utility>

namespace discovery {

CameraList::Batch::Batch(CameraList& list) : m_list(list)
{
    // Only the outermost batch sets the split: with three cameras listed it becomes 3, so
    // positions 3 and beyond are held back until the depth returns to zero.
    if (m_list.m_batchDepth++ == 0)
        m_list.m_heldBackFrom = m_list.m_keyOrder.size();
}

CameraList::Batch::~Batch()
{
    if (--m_list.m_batchDepth == 0)
        m_list.endBatch();
}

CameraRecord* CameraList::Lookup(const QString& mac)
{
    return const_cast<CameraRecord*>(std::as_const(*this).Lookup(mac));
}

const CameraRecord* CameraList::Lookup(const QString& mac) const
{
    // Records kept from before a clear stay stored but are hidden here until the camera is listed
    // again.
    if (!Contains(mac))
        return nullptr;
    const auto found = m_records.find(mac);
    return found == m_records.end() ? nullptr : &found->second;
}

void CameraList::insertOrUpdate(const CameraRecord& record)
{
    const QString mac = record.macAddress();
    base::DebugLog(1, "Find camera %s(%s) from %s.\r\n", record.ipAddress(), mac,
                  record.foundBy == CameraRecord::kByMulticast ? "Multicast" : "UPnP");

    const auto found = m_records.find(mac);
    bool replaced = true;
    if (found == m_records.end()) {
        m_records.emplace(mac, record).first->second.lastSeen = QDateTime::currentDateTime();
    } else if (!found->second.busy) {
        replaceKeepingNetwork(found->second, record);
        found->second.lastSeen = QDateTime::currentDateTime();
    } else {
        replaced = false;
    }

    // A camera whose record survived a clear is listed again here even when its busy record was
    // not replaced.
    if (!Contains(mac))
        list(mac);
    else if (replaced)
        notifyUpdated(mac);
}

void CameraList::list(const QString& mac)
{
    m_positions.insert(mac, m_keyOrder.size());
    m_keyOrder.append(mac);
    if (m_batchDepth == 0)
        notify(Change::Added, mac);
}

// A network block the wizard or an earlier reply established stays valid as long as the
// camera is still found at that block's address.
void CameraList::replaceKeepingNetwork(CameraRecord& stored, const CameraRecord& fresh)
{
    const NetworkBlock previous = stored.network;
    stored = fresh;
    if (previous.addressType != NetworkBlock::kAddressTypeUnknown &&
        previous.ipAddress.text() == fresh.ipAddress())
        stored.network = previous;
}

std::optional<CameraRecord> CameraList::lend(const QString& mac)
{
    CameraRecord* stored = Lookup(mac);
    if (!stored || stored->busy)
        return std::nullopt;
    stored->busy = true;
    return *stored;
}

void CameraList::giveBack(const CameraRecord& record)
{
    const QString mac = record.macAddress();
    // Uses operator[], so the copy is stored even if the entry is absent, and notice is given only
    // when the camera is listed.
    CameraRecord& stored = m_records[mac];
    stored = record;
    stored.busy = false;
    if (Contains(mac))
        notifyUpdated(mac);
}

void CameraList::notifyUpdated(const QString& mac) const
{
    if (!heldBack(mac))
        notify(Change::Updated, mac);
}

bool CameraList::heldBack(const QString& mac) const
{
    return m_batchDepth > 0 && m_positions.value(mac) >= m_heldBackFrom;
}

void CameraList::endBatch()
{
    // A handler may list more cameras meanwhile (told as they come) or clear the list.
    const QStringList added = m_keyOrder.mid(m_heldBackFrom);
    for (const QString& mac : added) {
        if (Contains(mac))
            notify(Change::Added, mac);
    }
}

void CameraList::notify(Change change, const QString& mac) const
{
    if (m_changed)
        m_changed(change, mac);
}

std::optional<QString> CameraList::keyAt(int index) const
{
    if (index < 0 || index >= m_keyOrder.size())
        return std::nullopt;
    return m_keyOrder.at(index);
}

void CameraList::clear()
{
    const bool wasListed = !m_keyOrder.isEmpty();
    m_keyOrder.clear();
    m_positions.clear();
    m_heldBackFrom = 0;
    // Zeroing foundBy marks every kept record as not found since the clear.
    for (auto& entry : m_records)
        entry.second.foundBy = 0;
    if (wasListed)
        notify(Change::Cleared, QString());
}

} // namespace discovery
