/*
 * Pairs CameraList::lend with RecordWorker::start: the worker's finishing callback moves its copy
 * into a shared Handed slot and raises done, and the list thread polls finished, then calls
 * giveBack to store the worked copy or giveUp to store the lent one.
 */
#include "camera/CameraLoan.h"

#include "camera/CameraList.h"

#include <atomic>
#include <optional>

namespace discovery {

// The worked copy; written once by the worker before done is set.
struct CameraLoan::Handed
{
    CameraRecord record;
    std::atomic<bool> done{false};
};

CameraLoan::CameraLoan(CameraList& cameras, CameraRecord asLent)
    : m_cameras(cameras), m_asLent(std::move(asLent)), m_handed(std::make_shared<Handed>())
{
}

std::unique_ptr<CameraLoan> CameraLoan::start(CameraList& cameras, const QString& mac,
                                              RecordWorker::Operation operation)
{
    std::optional<CameraRecord> lent = cameras.lend(mac);
    if (!lent)
        return nullptr;
    std::unique_ptr<CameraLoan> loan(new CameraLoan(cameras, *lent));
    RecordWorker::start(std::move(*lent), std::move(operation),
                        [handed = loan->m_handed](CameraRecord&& worked) {
                            handed->record = std::move(worked);
                            // done is stored after the record, so once finished reads true on the
                            // list thread, the moved copy is complete.
                            handed->done.store(true);
                        });
    return loan;
}

CameraLoan::~CameraLoan()
{
    if (!m_returned)
        giveUp(m_asLent.result);
}

bool CameraLoan::finished() const
{
    return m_handed->done.load();
}

const CameraRecord& CameraLoan::giveBack()
{
    m_cameras.giveBack(m_handed->record);
    m_returned = true;
    return m_handed->record;
}

void CameraLoan::giveUp(int result)
{
    // Only the lent copy is written back; the worker's copy stays in Handed and is dropped when
    // neither side holds it.
    m_asLent.result = result;
    m_cameras.giveBack(m_asLent);
    m_returned = true;
}

} // namespace discovery
