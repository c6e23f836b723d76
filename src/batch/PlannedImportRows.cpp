/*
 * Turns a deployment plan into the texts of the import list. withPlan pairs list rows and plan
 * rows by index and gives each active row a multi-line detail. It also replaces the state of a row
 * that will not run with its problems. planSkippedText counts on-network cameras the run leaves
 * out. All texts come from the ImportCameraPage section with English fallbacks, and "%1" is
 * replaced by the value.
 */
#include "batch/PlannedImportRows.h"

#include "base/TextLookup.h"
#include "batch/PlanTexts.h"

#include <algorithm>
#include <QStringList>

namespace batch {

namespace {

QString lookup(const base::TextLookup& texts, const char16_t* key, const char* defaultText)
{
    return texts.LookupText(u"ImportCameraPage", QStringView(key), QString::fromUtf8(defaultText));
}

QString withValue(QString text, const QString& value)
{
    return text.replace(QStringLiteral("%1"), value);
}

// [ImportCameraPage] PlanChange1..PlanChange6 in the order of PlanChange, the script
// names in English.
QString changeName(PlanChange change, const base::TextLookup& texts)
{
    // The key number is the enumerator's value plus one, e.g. int(change) 2 looks up
    // "PlanChange3". Without a translation, the script key such as "address" is shown.
    return texts.LookupText(u"ImportCameraPage",
                            QStringLiteral("PlanChange%1").arg(int(change) + 1),
                            planChangeKey(change));
}

QString changesLine(const PlanRow& row, const base::TextLookup& texts)
{
    if (row.changes.isEmpty())
        return lookup(texts, u"PlanNoChanges", "Nothing to change");
    QStringList names;
    for (const PlanChange change : row.changes)
        names << changeName(change, texts);
    return withValue(lookup(texts, u"PlanChanges", "Will change: %1"),
                     names.join(QStringLiteral(", ")));
}

// The changes, the new address and name where they change, then the problems.
QString rowDetail(const PlanRow& row, const base::TextLookup& texts)
{
    QStringList lines{changesLine(row, texts)};
    if (row.changes.contains(PlanChange::Address)) {
        // DHCP rows show "DHCP", because newIpAddress is filled only for static rows with a usable
        // address.
        const QString address =
            row.addressing == PlanAddressing::Dhcp ? QStringLiteral("DHCP") : row.newIpAddress;
        lines << withValue(lookup(texts, u"PlanNewAddress", "New address: %1"), address);
    }
    if (row.changes.contains(PlanChange::Name))
        lines << withValue(lookup(texts, u"PlanNewName", "New name: %1"), row.newCameraName);
    for (const PlanFinding& finding : row.problems)
        lines << planProblemText(finding, texts);
    return lines.join(u'\n');
}

} // namespace

QList<ImportListRow> withPlan(QList<ImportListRow> rows, const DeploymentPlan& plan,
                              const base::TextLookup& texts)
{
    // Rows beyond the shorter list are ignored; list rows past the plan's end keep their detail
    // and state.
    for (qsizetype i = 0; i < rows.size() && i < plan.rows.size(); ++i) {
        ImportListRow& row = rows[i];
        const PlanRow& planned = plan.rows.at(i);
        if (!row.active)
            continue;
        row.detail = rowDetail(planned, texts);
        // Rows that will run keep their current state.
        if (!planned.runs())
            row.state = planProblemsText(planned, texts);
    }
    return rows;
}

QString planSkippedText(const DeploymentPlan& plan, const base::TextLookup& texts)
{
    // Cameras not on the network are not counted. Example: three on-network rows of which one runs
    // give 2, shown as "2 cameras skipped: see their State".
    const auto skipped =
        std::count_if(plan.rows.cbegin(), plan.rows.cend(),
                      [](const PlanRow& row) { return row.cameraOnNetwork() && !row.runs(); });
    if (skipped == 0)
        return {};
    if (skipped == 1)
        return lookup(texts, u"PlanSkippedOne", "1 camera skipped: see its State");
    return withValue(lookup(texts, u"PlanSkipped", "%1 cameras skipped: see their State"),
                     QString::number(skipped));
}

} // namespace batch
