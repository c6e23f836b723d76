#pragma once

#include "batch/DeploymentPlan.h"
#include "batch/ImportedRow.h"

#include <QList>
#include <QString>

namespace base {
class TextLookup;
}

namespace batch {

// What the import list shows once the run is planned: an active row that will not run
// shows its problems as its state; every active row tells in its detail what the run
// changes on its camera (the new address and name among them) and its problems, one a line.
// Inactive rows stay as they are.
QList<ImportListRow> withPlan(QList<ImportListRow> rows, const DeploymentPlan& plan,
                              const base::TextLookup& texts);

// How many cameras on the network the run leaves out for their problems, as the import
// page says it from [ImportCameraPage] PlanSkippedOne / PlanSkipped; empty when none.
QString planSkippedText(const DeploymentPlan& plan, const base::TextLookup& texts);

} // namespace batch
