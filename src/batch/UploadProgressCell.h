#pragma once

#include "http/TransferProgress.h"

#include <mutex>

namespace batch {

// The latest progress of one upload: its worker thread stores, the user-interface thread
// looks whenever it polls.
class UploadProgressCell final
{
public:
    void store(const http::TransferProgress& progress)
    {
        const std::lock_guard guard(m_lock);
        m_progress = progress;
    }
    http::TransferProgress load() const
    {
        const std::lock_guard guard(m_lock);
        return m_progress;
    }

private:
    mutable std::mutex m_lock;
    http::TransferProgress m_progress;
};

} // namespace batch
