#pragma once

#include "batch/DeploymentPlan.h"

#include <QString>

namespace base {
class TextLookup;
}

namespace batch {

// Names of the plan's changes and problems for scripts ("address", "target-shared").
QString planChangeKey(PlanChange change);
QString planProblemKey(PlanProblem problem);
QString planAddressingKey(PlanAddressing addressing);

// A problem as the user reads it, from the language file's [ImportCameraPage]
// PlanProblem1..PlanProblem7 with "%1" standing for the finding's detail.
QString planProblemText(const PlanFinding& finding, const base::TextLookup& texts);

// All problems of a row in one line, separated by "; ".
QString planProblemsText(const PlanRow& row, const base::TextLookup& texts);

} // namespace batch
