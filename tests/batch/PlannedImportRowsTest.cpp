// The import list once the run is planned: the problems of a row that will not run as its
// state, and the plan of every active row as its detail; how many cameras are left out.
#include "batch/PlannedImportRows.h"

#include "base/TextLookup.h"
#include "support/QStringPrinter.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using batch::PlanAddressing;
using batch::PlanChange;
using batch::PlanProblem;
using batch::PlanRow;

// The state text follows the active flag: "Active" or "Inactive".
batch::ImportListRow listed(const char* mac, bool active)
{
    return {.number = {},
            .upnpName = QStringLiteral("Gate"),
            .macAddress = QString::fromLatin1(mac),
            .ipAddress = QStringLiteral("10.9.0.20"),
            .firmware = QStringLiteral("1.4.2"),
            .state = active ? QStringLiteral("Active") : QStringLiteral("Inactive"),
            .active = active,
            .detail = {}};
}

// Every plan row is number 1 and renames "Gate" to "Gate North". A new address is given only for
// static addressing.
PlanRow planned(const char* mac, PlanAddressing addressing, QList<PlanChange> changes,
                QList<batch::PlanFinding> problems)
{
    return {.number = 1,
            .macAddress = QString::fromLatin1(mac),
            .cameraName = QStringLiteral("Gate"),
            .newCameraName = QStringLiteral("Gate North"),
            .ipAddress = QStringLiteral("10.9.0.20"),
            .addressing = addressing,
            .newIpAddress =
                addressing == PlanAddressing::Static ? QStringLiteral("10.9.0.150") : QString(),
            .changes = std::move(changes),
            .problems = std::move(problems)};
}

// state and detail are the texts expected on the import row once the plan is applied.
struct RowCase
{
    const char* name;
    bool active;
    PlanRow plan;
    const char* state;
    const char* detail;
};

TEST(PlannedImportRowsTest, ActiveRowsTellTheirPlanAndProblems)
{
    const RowCase cases[] = {
        {"clean static move", true,
         planned("01", PlanAddressing::Static, {PlanChange::Address, PlanChange::Name}, {}),
         "Active", "Will change: address, name\nNew address: 10.9.0.150\nNew name: Gate North"},
        {"to DHCP", true, planned("02", PlanAddressing::Dhcp, {PlanChange::Address}, {}), "Active",
         "Will change: address\nNew address: DHCP"},
        {"nothing to do", true, planned("03", PlanAddressing::Kept, {}, {}), "Active",
         "Nothing to change"},
        {"two problems", true,
         planned("04", PlanAddressing::Static, {PlanChange::Address, PlanChange::Password},
                 {{PlanProblem::TargetShared, QStringLiteral("5")},
                  {PlanProblem::TargetAnswers, QStringLiteral("10.9.0.150")}}),
         "Same new address as row 5; Another device answers at 10.9.0.150",
         "Will change: address, password\nNew address: 10.9.0.150\nSame new address as row 5\n"
         "Another device answers at 10.9.0.150"},
        {"not on the network", false,
         planned("05", PlanAddressing::Kept, {}, {{PlanProblem::CameraMissing, {}}}), "Inactive",
         ""},
    };
    // No language file is set, so the built-in texts are used.
    const base::TextLookup texts; // the built-in texts
    for (const RowCase& c : cases) {
        const QList<batch::ImportListRow> rows =
            batch::withPlan({listed(c.plan.macAddress.toLatin1().constData(), c.active)},
                            {.mode = batch::BatchEngine::Mode::Configure, .rows = {c.plan}}, texts);
        // One list row in gives one row out.
        ASSERT_EQ(rows.size(), 1) << c.name;
        EXPECT_EQ(rows[0].state, QString::fromUtf8(c.state)) << c.name;
        EXPECT_EQ(rows[0].detail, QString::fromUtf8(c.detail)) << c.name;
        EXPECT_EQ(rows[0].active, c.active) << c.name;
    }
}

TEST(PlannedImportRowsTest, SkippedCamerasAreCountedWithoutTheMissingOnes)
{
    const PlanRow clean = planned("01", PlanAddressing::Kept, {}, {});
    const PlanRow refused =
        planned("02", PlanAddressing::Static, {}, {{PlanProblem::TargetHeld, QStringLiteral("x")}});
    const PlanRow missing =
        planned("03", PlanAddressing::Kept, {}, {{PlanProblem::CameraMissing, {}}});
    const std::pair<QList<PlanRow>, const char*> cases[] = {
        {{clean, missing}, ""},
        {{clean, refused, missing}, "1 camera skipped: see its State"},
        {{refused, refused, refused, clean}, "3 cameras skipped: see their State"},
    };
    const base::TextLookup texts;
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(batch::planSkippedText(
                      {.mode = batch::BatchEngine::Mode::Configure, .rows = rows}, texts),
                  QString::fromUtf8(text))
            << text;

    QTemporaryDir folder;
    base::TextLookup german;
    german.setLanguageFile(folder.filePath(QStringLiteral("Setup_DE.ini")));
    // The file is written after setLanguageFile names it, and the lookup still finds it. %1 takes
    // the count, which gives "2 Kameras ausgelassen" for two refused rows.
    testing_support::writeFile(german.languageFile(),
                               "[ImportCameraPage]\r\nPlanSkipped=%1 Kameras ausgelassen\r\n");
    EXPECT_EQ(
        batch::planSkippedText(
            {.mode = batch::BatchEngine::Mode::Configure, .rows = {refused, refused}}, german),
        QStringLiteral("2 Kameras ausgelassen"));
}

TEST(PlannedImportRowsTest, TheEnglishFileNamesEveryPlanText)
{
    base::TextLookup english;
    // The English language file shipped in the data folder.
    english.setLanguageFile(QStringLiteral(LUMERIS_DATA_FOLDER "Setup_EN.ini"));
    // Returned by LookupText for a key the file lacks, so matching it means that text is missing.
    const QString missing = QStringLiteral("<missing>");
    // Every key the plan texts look up, including the six change names.
    for (const char* key : {"PlanChanges", "PlanNoChanges", "PlanChange1", "PlanChange2",
                            "PlanChange3", "PlanChange4", "PlanChange5", "PlanChange6",
                            "PlanNewAddress", "PlanNewName", "PlanSkippedOne", "PlanSkipped"})
        EXPECT_NE(english.LookupText(u"ImportCameraPage", QString::fromLatin1(key), missing),
                  missing)
            << key;
}

} // namespace
