#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace base {

// Joins threads whose owner no longer waits for them, on a thread of its own, so that
// no owner (and never the user-interface thread) blocks on a worker that is still
// running. At exit the program asks for a stop and waits here for the last workers.
class ThreadReaper final
{
public:
    static ThreadReaper& instance();

    ThreadReaper(const ThreadReaper&) = delete;
    ThreadReaper& operator=(const ThreadReaper&) = delete;

    // Takes the thread; it is joined once it ends.
    void adopt(std::thread thread);
    // Waits until every adopted thread has been joined, at most timeout; true when all were.
    bool joinAll(std::chrono::milliseconds timeout);
    // Adopted threads not joined yet.
    int pending() const;

private:
    ThreadReaper();
    ~ThreadReaper();
    void run();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::thread> m_queue;
    int m_pending = 0;
    bool m_closing = false;
    std::thread m_joiner;
};

} // namespace base
