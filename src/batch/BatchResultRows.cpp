/*
 * Builds the result page's rows from the hand-over list, one row per entry in the same order. Each
 * entry's MAC is looked up in the camera list: a listed camera's row shows its current record, and
 * a missing one falls back to the entry's own texts. State and cause texts both come from the
 * batch text helpers.
 */
#include "batch/BatchResultRows.h"

#include "base/ResultCodes.h"
#include "batch/BatchCauseText.h"
#include "batch/BatchStateText.h"
#include "camera/CameraList.h"

namespace batch {

QList<BatchResultRow> buildBatchResultRows(const QList<BatchHandOverEntry>& handOver,
                                           const discovery::CameraList& cameras,
                                           const base::TextLookup& texts)
{
    QList<BatchResultRow> rows;
    rows.reserve(handOver.size());
    for (const BatchHandOverEntry& entry : handOver) {
        // The number comes from the rows built so far, so it counts 1, 2, 3… with no gaps.
        const int number = int(rows.size()) + 1;
        const discovery::CameraRecord* camera = cameras.Lookup(entry.macAddress);
        if (camera == nullptr) {
            // An empty firmware field and false for success. The state and cause helpers give
            // their "not listed" texts for nullptr.
            rows.append({number, entry.cameraName, entry.macAddress, entry.ipAddress, QString(),
                         batchStateText(nullptr, texts), false, batchCauseText(nullptr, texts)});
            continue;
        }
        // Success means exactly CONNECTION_SUCCESS. Every other code, waiting codes included,
        // shows as not succeeded.
        rows.append({number, camera->cameraName(), camera->macAddress(), camera->ipAddress(),
                     camera->firmwareVersion(), batchStateText(camera, texts),
                     camera->result == base::result::CONNECTION_SUCCESS,
                     batchCauseText(camera, texts)});
    }
    return rows;
}

} // namespace batch
