/*
 * Maps plan enums to fixed script keys, and problem findings to user texts. A problem's text is
 * looked up in the ImportCameraPage section by its PlanProblemN key, with built-in English as
 * fallback, and "%1" is then replaced by the finding's detail.
 */
#include "batch/PlanTexts.h"

#include "base/TextLookup.h"

namespace batch {

namespace {

// Both pointers refer to string literals, so the returned struct never dangles.
struct ProblemText
{
    const char16_t* key;
    const char16_t* builtIn;
};

ProblemText problemText(PlanProblem problem)
{
    switch (problem) {
    case PlanProblem::CameraMissing:
        return {u"PlanProblem1", u"Camera not on the network"};
    case PlanProblem::CameraRepeated:
        return {u"PlanProblem2", u"Same camera as row %1"};
    case PlanProblem::AddressInvalid:
        return {u"PlanProblem3", u"%1 is no usable address with its subnet mask"};
    case PlanProblem::TargetShared:
        return {u"PlanProblem4", u"Same new address as row %1"};
    case PlanProblem::TargetHeld:
        return {u"PlanProblem5", u"New address is in use by camera %1"};
    case PlanProblem::TargetAnswers:
        return {u"PlanProblem6", u"Another device answers at %1"};
    case PlanProblem::TargetUnreachable:
        return {u"PlanProblem7",
                u"%1 is outside every PC adapter's subnet and no gateway is given"};
    }
    // Reached only for a value that is none of the enumerators; it yields an empty key and text.
    return {u"", u""};
}

} // namespace

// These keys are fixed identifiers and are never looked up in the language file.
QString planChangeKey(PlanChange change)
{
    switch (change) {
    case PlanChange::Address:
        return QStringLiteral("address");
    case PlanChange::Name:
        return QStringLiteral("name");
    case PlanChange::Streams:
        return QStringLiteral("streams");
    case PlanChange::Overlay:
        return QStringLiteral("overlay");
    case PlanChange::Password:
        return QStringLiteral("password");
    case PlanChange::Firmware:
        return QStringLiteral("firmware");
    }
    return {};
}

QString planProblemKey(PlanProblem problem)
{
    switch (problem) {
    case PlanProblem::CameraMissing:
        return QStringLiteral("camera-missing");
    case PlanProblem::CameraRepeated:
        return QStringLiteral("camera-repeated");
    case PlanProblem::AddressInvalid:
        return QStringLiteral("address-invalid");
    case PlanProblem::TargetShared:
        return QStringLiteral("target-shared");
    case PlanProblem::TargetHeld:
        return QStringLiteral("target-held");
    case PlanProblem::TargetAnswers:
        return QStringLiteral("target-answers");
    case PlanProblem::TargetUnreachable:
        return QStringLiteral("target-unreachable");
    }
    return {};
}

QString planAddressingKey(PlanAddressing addressing)
{
    switch (addressing) {
    case PlanAddressing::Kept:
        return QStringLiteral("kept");
    case PlanAddressing::Static:
        return QStringLiteral("static");
    case PlanAddressing::Dhcp:
        return QStringLiteral("dhcp");
    }
    return {};
}

QString planProblemText(const PlanFinding& finding, const base::TextLookup& texts)
{
    const ProblemText text = problemText(finding.problem);
    QString shown = texts.LookupText(u"ImportCameraPage", QStringView(text.key),
                                     QString::fromUtf16(text.builtIn));
    // Every "%1" is replaced; a translated text without "%1" drops the detail. Example:
    // TargetShared with detail "3, 7" gives "Same new address as row 3, 7".
    return shown.replace(QStringLiteral("%1"), finding.detail);
}

QString planProblemsText(const PlanRow& row, const base::TextLookup& texts)
{
    QStringList shown;
    for (const PlanFinding& finding : row.problems)
        shown << planProblemText(finding, texts);
    // A row without problems gives an empty string.
    return shown.join(QStringLiteral("; "));
}

} // namespace batch
