/*
 * Turns a --cameras text into fleet indices, then picks the matching configs for one process.
 * parse collects into a std::set, so repeats and overlapping ranges collapse and the result comes
 * out ascending. pick then filters by segment and requires the cameras left to share one segment
 * and have distinct MACs. pick indexes the fleet with no bounds check of its own, so its indices
 * must come from parse with the same fleet size.
 */
#include "CameraSelection.h"

#include <QSet>
#include <QStringList>
#include <set>

namespace camsim::selection {

namespace {

// toInt fails on empty text or non-digits, and the bounds check refuses negatives and values from
// fleetSize up. With fleetSize 10, only "0" to "9" pass.
std::optional<int> index(const QString& text, int fleetSize)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value >= fleetSize)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<int>> parse(const QString& text, int fleetSize, QString* error)
{
    std::set<int> chosen;
    // Only the exact word "all" matches. A fleet of size 0 gives an empty vector here, not an
    // error.
    if (text == QLatin1String("all")) {
        for (int i = 0; i < fleetSize; ++i)
            chosen.insert(i);
        return std::vector<int>(chosen.begin(), chosen.end());
    }
    for (const QString& item : text.split(QLatin1Char(','))) {
        // A lone index gives one piece, so first and last coincide: "7" -> 7..7. "3-5" gives 3, 4,
        // 5. "1-2-3" has three pieces and is refused; "5-3" is refused because first > last; "-3"
        // and "" have an empty piece and are refused.
        const QStringList ends = item.split(QLatin1Char('-'));
        const auto first = index(ends.first(), fleetSize);
        const auto last = index(ends.last(), fleetSize);
        if (ends.size() > 2 || !first || !last || *first > *last) {
            *error = QStringLiteral("--cameras: '%1' is not an index or range from 0 to %2")
                         .arg(item)
                         .arg(fleetSize - 1);
            return std::nullopt;
        }
        for (int i = *first; i <= *last; ++i)
            chosen.insert(i);
    }
    return std::vector<int>(chosen.begin(), chosen.end());
}

std::optional<std::vector<CameraConfig>> pick(const std::vector<CameraConfig>& fleet,
                                              const std::vector<int>& indices,
                                              const QString& segment, QString* error)
{
    std::vector<CameraConfig> cameras;
    QSet<QString> macs;
    for (const int i : indices) {
        const CameraConfig& camera = fleet[size_t(i)];
        // Cameras of another segment are skipped silently, not reported.
        if (!segment.isEmpty() && camera.segment != segment)
            continue;
        // With no segment given, the first camera kept fixes the segment every later one must
        // match.
        if (!cameras.empty() && camera.segment != cameras.front().segment) {
            *error = QStringLiteral("%1 is on segment %2, %3 on %4: one process serves one "
                                    "segment (pick one with --segment)")
                         .arg(cameras.front().name, cameras.front().segment, camera.name,
                              camera.segment);
            return std::nullopt;
        }
        // Upper-cased so "aa:bb:..." and "AA:BB:..." collide. The error message shows the MAC as
        // configured.
        const QString mac = camera.initial.identity.mac.toUpper();
        if (macs.contains(mac)) {
            *error = QStringLiteral("%1: MAC %2 is taken by another camera of the selection")
                         .arg(camera.name, camera.initial.identity.mac);
            return std::nullopt;
        }
        macs.insert(mac);
        cameras.push_back(camera);
    }
    // Every vector that is returned holds at least one camera.
    if (cameras.empty())
        *error = QStringLiteral("no camera selected");
    return cameras.empty() ? std::nullopt : std::optional(std::move(cameras));
}

} // namespace camsim::selection
