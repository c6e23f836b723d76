#pragma once

#include <cstdio>
#include <QByteArray>
#include <QTemporaryFile>
#include <unistd.h>

namespace testing_support {

// Sends the process's standard error to a temporary file while it lives (or until text()
// is called); text() gives what arrived.
class StandardErrorCapture final
{
public:
    StandardErrorCapture() : m_saved(::dup(STDERR_FILENO))
    {
        if (m_file.open()) {
            std::fflush(stderr);
            ::dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    bool isCapturing() const { return m_file.isOpen(); }

    // Ends the capture and returns what was written meanwhile.
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved;
};

} // namespace testing_support
