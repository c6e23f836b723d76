#pragma once

#include "camera/RecordWorker.h"

#include <memory>
#include <QString>

namespace discovery {

class CameraList;

// A listed camera's record lent to a RecordWorker: the stored record stays busy while the
// worker writes its own copy, and the owner, on the list's thread, stores the worked copy
// back once the worker has finished. The list must outlive the loan.
class CameraLoan final
{
public:
    // Lends the camera's record and starts the operation on it; nullptr when the camera is
    // not listed or is lent already.
    static std::unique_ptr<CameraLoan> start(CameraList& cameras, const QString& mac,
                                             RecordWorker::Operation operation);
    // A loan neither given back nor given up returns the record as it was lent.
    ~CameraLoan();
    CameraLoan(const CameraLoan&) = delete;
    CameraLoan& operator=(const CameraLoan&) = delete;

    bool finished() const;
    // Stores the worked copy in the list, also when the list was cleared meanwhile, and
    // returns it. Only once finished.
    const CameraRecord& giveBack();
    // Returns the record as it was lent, with the given result, without waiting for the
    // worker; its copy never reaches the list.
    void giveUp(int result);

private:
    struct Handed;

    CameraLoan(CameraList& cameras, CameraRecord asLent);

    CameraList& m_cameras;
    CameraRecord m_asLent;
    std::shared_ptr<Handed> m_handed; // shared with the worker, which may outlive the loan
    bool m_returned = false;
};

} // namespace discovery
