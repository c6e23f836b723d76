#pragma once

#include <QJsonObject>
#include <QTextStream>

namespace base {
class TextLookup;
}
namespace batch {
struct DeploymentPlan;
}

namespace cli {

// How lumeris-cli shows the plan of a Mass Deployment run: a table with one line per row
// of the settings file and aligned columns (row, MAC, address now and new, name, what
// changes, problems) and a closing count; or one JSON object.
void printPlanTable(const batch::DeploymentPlan& plan, const base::TextLookup& texts,
                    QTextStream& out);
QJsonObject planJson(const batch::DeploymentPlan& plan, const base::TextLookup& texts);

// Before a run: one line per row that will not run, with its problems.
void printPlanProblems(const batch::DeploymentPlan& plan, const base::TextLookup& texts,
                       QTextStream& err);

} // namespace cli
