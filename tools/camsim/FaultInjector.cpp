/*
 * Decides, for each request, whether the camera stays silent. Every protocol shares one counter
 * and one seeded generator, and each CGI call has its own countdown, all behind one mutex shared
 * by the responders' threads.
 */
#include "FaultInjector.h"

#include <QMutexLocker>

namespace camsim {

QStringList cgiFaultKeys(const QString& path, const QString& action)
{
    return {path + QStringLiteral("?action=") + action, path};
}

FaultInjector::FaultInjector(const Faults& faults)
    : m_rule(faults.dropAnswers), m_cgiDropsLeft(faults.dropCgiAnswers), m_delayMs(faults.delayMs),
      m_random(faults.dropAnswers.seed)
{
}

bool FaultInjector::dropAnswer()
{
    QMutexLocker lock(&m_mutex);
    ++m_seen;
    // With first = 2, requests 1 and 2 are dropped; from the third on, the probability decides.
    if (m_seen <= m_rule.first)
        return true;
    if (m_rule.probability <= 0.0)
        return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_rule.probability;
}

bool FaultInjector::dropCgiAnswer(const QString& path, const QString& action)
{
    QMutexLocker lock(&m_mutex);
    for (const QString& call : cgiFaultKeys(path, action)) {
        const auto left = m_cgiDropsLeft.find(call);
        if (left != m_cgiDropsLeft.end() && *left > 0) {
            --*left;
            return true;
        }
    }
    return false;
}

} // namespace camsim
