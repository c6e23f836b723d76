#pragma once

#include "CameraConfig.h"

#include <QMutex>
#include <random>

namespace camsim {

// The keys a CGI fault may be listed under for one call, the most specific first:
// "/cgi-bin/x.cgi?action=a", then "/cgi-bin/x.cgi".
QStringList cgiFaultKeys(const QString& path, const QString& action);

// The "faults" of a camera that apply to every protocol: answers that go missing and
// answers that come late. One per camera, shared by all responders (thread-safe).
class FaultInjector final
{
public:
    explicit FaultInjector(const Faults& faults);

    // Called once for every request the camera would answer; true means: stay silent.
    // The first `first` requests are dropped, later ones with the configured probability,
    // drawn from a generator seeded with the configured seed (same run, same drops).
    bool dropAnswer();

    // Called once for every call of a CGI, after a passed login: true when the call is
    // one of the first ones of faults.dropCgiAnswers for its path and action (or for its
    // path alone); it then gets no answer and has no effect.
    bool dropCgiAnswer(const QString& path, const QString& action);

    int delayMs() const { return m_delayMs; }

private:
    QMutex m_mutex;
    const DropRule m_rule;
    QMap<QString, int> m_cgiDropsLeft;
    const int m_delayMs;
    int m_seen = 0;
    std::mt19937 m_random;
};

} // namespace camsim
