/*
 * Renders a DeploymentPlan for the command line in one of three forms: an aligned text table with
 * a closing count, a JSON object, or one line for each row that will not run. tableLine makes
 * seven cells per row in the header's order, and rowJson makes one object per row. Change and
 * problem kinds use the batch keys, and problem texts come through the given TextLookup.
 */
#include "cli/PlanReport.h"

#include "batch/DeploymentPlan.h"
#include "batch/PlanTexts.h"

#include <algorithm>
#include <QJsonArray>

namespace cli {

namespace {

using batch::PlanRow;

// Shown in a cell that has nothing to say.
const QString kNone = QStringLiteral("-");

QString newAddressCell(const PlanRow& row)
{
    // Static shows the new address, Dhcp shows the word "DHCP", and a kept address shows "-".
    switch (row.addressing) {
    case batch::PlanAddressing::Static:
        return row.newIpAddress;
    case batch::PlanAddressing::Dhcp:
        return QStringLiteral("DHCP");
    case batch::PlanAddressing::Kept:
        break;
    }
    return kNone;
}

QString nameCell(const PlanRow& row)
{
    // A rename shows as "Cam-1 -> Gate-3"; an unchanged name is shown once.
    return row.newCameraName == row.cameraName
               ? row.cameraName
               : row.cameraName + QStringLiteral(" -> ") + row.newCameraName;
}

QStringList changeKeys(const PlanRow& row)
{
    QStringList keys;
    for (const batch::PlanChange change : row.changes)
        keys << batch::planChangeKey(change);
    return keys;
}

QStringList tableLine(const PlanRow& row, const base::TextLookup& texts)
{
    const QString changes = changeKeys(row).join(QStringLiteral(", "));
    const QString problems = batch::planProblemsText(row, texts);
    return {QString::number(row.number),
            row.macAddress,
            row.ipAddress,
            newAddressCell(row),
            nameCell(row),
            changes.isEmpty() ? kNone : changes,
            problems.isEmpty() ? kNone : problems};
}

// The lines with every column but the last padded to its widest cell.
void printAligned(const QList<QStringList>& lines, QTextStream& out)
{
    // The column count comes from the first line, the header, so every line must have at least as
    // many cells.
    QList<qsizetype> widths(lines.first().size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], line[column].size());
    }
    for (const QStringList& line : lines) {
        QString text;
        // The last column is not padded, so no line ends in spaces; the columns are separated by
        // two spaces. With a width of 3, "1" becomes "1" plus two padding spaces plus the
        // separator.
        for (qsizetype column = 0; column + 1 < line.size(); ++column)
            text += line[column].leftJustified(widths[column]) + QStringLiteral("  ");
        out << text << line.last() << "\n";
    }
}

QJsonArray problemsJson(const PlanRow& row, const base::TextLookup& texts)
{
    QJsonArray problems;
    for (const batch::PlanFinding& finding : row.problems)
        problems.append(
            QJsonObject{{QStringLiteral("kind"), batch::planProblemKey(finding.problem)},
                        {QStringLiteral("text"), batch::planProblemText(finding, texts)}});
    return problems;
}

QJsonObject rowJson(const PlanRow& row, const base::TextLookup& texts)
{
    return {{QStringLiteral("row"), row.number},
            {QStringLiteral("mac"), row.macAddress},
            {QStringLiteral("name"), row.cameraName},
            {QStringLiteral("newName"), row.newCameraName},
            {QStringLiteral("ip"), row.ipAddress},
            {QStringLiteral("addressing"), batch::planAddressingKey(row.addressing)},
            {QStringLiteral("newIp"), row.newIpAddress},
            {QStringLiteral("changes"), QJsonArray::fromStringList(changeKeys(row))},
            {QStringLiteral("problems"), problemsJson(row, texts)},
            {QStringLiteral("runs"), row.runs()}};
}

} // namespace

void printPlanTable(const batch::DeploymentPlan& plan, const base::TextLookup& texts,
                    QTextStream& out)
{
    QList<QStringList> lines{{QStringLiteral("Row"), QStringLiteral("MAC"),
                              QStringLiteral("Address"), QStringLiteral("New address"),
                              QStringLiteral("Name"), QStringLiteral("Changes"),
                              QStringLiteral("Problems")}};
    for (const PlanRow& row : plan.rows)
        lines.append(tableLine(row, texts));
    printAligned(lines, out);
    const qsizetype total = plan.rows.size();
    // With 5 rows of which 2 have problems this prints "5 rows: 3 will run, 2 will not."; a single
    // row uses "row".
    out << total << (total == 1 ? " row: " : " rows: ") << total - plan.problemRows()
        << " will run, " << plan.problemRows() << " will not.\n";
}

QJsonObject planJson(const batch::DeploymentPlan& plan, const base::TextLookup& texts)
{
    QJsonArray rows;
    for (const PlanRow& row : plan.rows)
        rows.append(rowJson(row, texts));
    // Any mode other than Upgrade is written as "configure".
    return {{QStringLiteral("mode"), plan.mode == batch::BatchEngine::Mode::Upgrade
                                         ? QStringLiteral("upgrade")
                                         : QStringLiteral("configure")},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("rowsWithProblems"), plan.problemRows()}};
}

void printPlanProblems(const batch::DeploymentPlan& plan, const base::TextLookup& texts,
                       QTextStream& err)
{
    for (const PlanRow& row : plan.rows) {
        // Only rows whose runs() is false get a line, each naming the row number and MAC before
        // its problems.
        if (!row.runs())
            err << "lumeris-cli: row " << row.number << " (" << row.macAddress
                << ") will not run: " << batch::planProblemsText(row, texts) << "\n";
    }
}

} // namespace cli
