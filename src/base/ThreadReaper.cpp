/*
 * One joiner thread takes adopted threads from a queue and joins them one at a time, with the
 * mutex released while it joins. m_pending counts the threads that are adopted but not yet joined.
 * Every change is signalled on one condition variable, on which both the joiner and joinAll wait.
 */
#include "base/ThreadReaper.h"

namespace base {

ThreadReaper& ThreadReaper::instance()
{
    static ThreadReaper reaper;
    return reaper;
}

// m_joiner is declared last, so the members that run uses exist before the thread starts.
ThreadReaper::ThreadReaper() : m_joiner([this] { run(); }) {}

ThreadReaper::~ThreadReaper()
{
    {
        const std::lock_guard guard(m_lock);
        m_closing = true;
    }
    m_changed.notify_all();
    // Once m_closing is set, the joiner still joins the threads already queued before it returns,
    // so this join also waits for them.
    m_joiner.join();
}

void ThreadReaper::adopt(std::thread thread)
{
    if (!thread.joinable())
        return;
    {
        const std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(thread));
        ++m_pending;
    }
    m_changed.notify_all();
}

bool ThreadReaper::joinAll(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(m_lock);
    return m_changed.wait_for(guard, timeout, [this] { return m_pending == 0; });
}

int ThreadReaper::pending() const
{
    const std::lock_guard guard(m_lock);
    return m_pending;
}

// Joins in arrival order; a thread that is still running holds up the ones behind it,
// which is harmless: only the total wait matters.
void ThreadReaper::run()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        m_changed.wait(guard, [this] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        std::thread next = std::move(m_queue.front());
        m_queue.pop_front();
        guard.unlock();
        next.join();
        guard.lock();
        --m_pending;
        m_changed.notify_all();
    }
}

} // namespace base
