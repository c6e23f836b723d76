#pragma once

#include "camera/CameraRecord.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QString>
#include <QStringList>
#include <unordered_map>

namespace discovery {

// All cameras the wizard has seen, keyed by MAC address text. The key order lists the
// cameras found since the last clear, in the order they were first inserted; only those
// count as present. Records of older cameras stay stored so that a kept network block
// survives a clear. Finding a camera by its MAC or position takes the same time however
// many are stored.
//
// The list belongs to the user-interface thread. A worker never touches a stored record:
// it borrows a copy (lend), the stored record stays busy meanwhile so that replies
// cannot replace it, and the worker's copy is stored back on this thread (giveBack).
class CameraList final
{
public:
    enum class Change
    {
        Added,   // a camera joined the listed ones (key order)
        Updated, // a listed camera's record changed
        Cleared, // every listed camera left (clear); the MAC is empty
    };
    // Told of every change to the listed cameras, after it happened.
    using ChangeHandler = std::function<void(Change change, const QString& mac)>;

    // While a batch lives, the cameras added are listed at once but told (Added, in their
    // order) only when it ends, so that a follower can take all of them in one step: when
    // it is told of the first, the key order already holds the others. An update of a
    // camera not told yet is not told either; its Added comes after it. Batches nest.
    class Batch final
    {
    public:
        explicit Batch(CameraList& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CameraList& m_list;
    };

    CameraList() = default;
    CameraList(const CameraList&) = delete;
    CameraList& operator=(const CameraList&) = delete;

    bool Contains(const QString& mac) const { return m_positions.contains(mac); }

    // The stored record for reading and editing in place, or nullptr when not present.
    CameraRecord* Lookup(const QString& mac);
    const CameraRecord* Lookup(const QString& mac) const;

    // Stores the record under its MAC. A busy stored record is left alone; otherwise the
    // new record replaces it, except for a known network block at the same IP address.
    void insertOrUpdate(const CameraRecord& record);

    // A copy of the record for a worker; the stored record is busy until giveBack.
    // nullopt when the camera is not present or already lent.
    std::optional<CameraRecord> lend(const QString& mac);
    // Stores the worker's copy over the lent record and ends its busy state, also when
    // the list was cleared meanwhile (the camera's results are kept for its return).
    void giveBack(const CameraRecord& record);

    void setChangeHandler(ChangeHandler handler) { m_changed = std::move(handler); }

    int count() const { return static_cast<int>(m_keyOrder.size()); }
    std::optional<QString> keyAt(int index) const;

    // Forgets the key order and resets FoundBy of every stored record; a lent record stays
    // busy until its worker gives it back. Tells Cleared once when cameras were listed.
    void clear();

private:
    static void replaceKeepingNetwork(CameraRecord& stored, const CameraRecord& fresh);

    void list(const QString& mac);
    void notifyUpdated(const QString& mac) const;
    bool heldBack(const QString& mac) const;
    void endBatch();
    void notify(Change change, const QString& mac) const;

    QStringList m_keyOrder;
    QHash<QString, qsizetype> m_positions; // key order position of each listed MAC
    std::unordered_map<QString, CameraRecord> m_records;
    ChangeHandler m_changed;
    int m_batchDepth = 0;
    qsizetype m_heldBackFrom = 0; // key order position of the first camera not told yet
};

} // namespace discovery
