#pragma once

#include "app/rules/DiscoveryNameRules.h"

#include <optional>
#include <QList>
#include <QString>

namespace app {

class CameraOptionalPageGate;
class ConfigurationFlows;
class FinishPagesFlow;
class WizardController;

// One entry of the page's refresh-time list: minutes and the text shown.
struct RefreshTimeEntry
{
    int minutes = 0;
    QString text;

    friend bool operator==(const RefreshTimeEntry&, const RefreshTimeEntry&) = default;
};

// The page's fields as read from the camera.
struct DiscoveryPageFields
{
    bool enabled = true;
    QString name;
    int refreshEntry = 0; // index into refreshTimes()
};

// What the page holds when the user presses Next.
struct DiscoveryPageInput
{
    bool enabled = true;
    QString name;
};

// What the internet discovery page does without drawing: fills the name from the camera,
// keeps the name box to the characters a name may hold, checks the name rules, registers
// the name on the camera (once more after a time-out, at the camera's refreshed address)
// and moves on to the next optional page or the congratulation page.
class InternetDiscoveryPageFlow final
{
public:
    InternetDiscoveryPageFlow(WizardController& controller, ConfigurationFlows& flows,
                              CameraOptionalPageGate& gate, FinishPagesFlow& finishPages);

    // The four refresh times of the language file, read now.
    QList<RefreshTimeEntry> refreshTimes() const;
    // Page shown: the camera's values on the first showing after a camera choice; nothing
    // on later showings, when the page keeps what the user typed.
    std::optional<DiscoveryPageFields> load();
    // The selected camera's model name.
    QString modelName() const;
    // The camera's address on the internet for a name (the language file's domain suffix).
    QString previewAddress(const QString& name) const;

    // An edit of the name box; a refused one shows its message and gives back the last
    // accepted text.
    DiscoveryNameEdit edit(const QString& typed);
    // Check: asks the camera whether the name is free and says so. The result code.
    int check(const QString& name);
    // Next: registers the name. 0 when the page was left (nothing changed, or the camera
    // took it), base::result::kInputRefused when a name rule refused it, else the camera's
    // result code; every failure shows its message and the page stays.
    int next(const DiscoveryPageInput& input);
    // Skip: leaves the page without touching the camera.
    void skip();
    // Back: the page that showed this one, the page offered again after it.
    void back();

private:
    bool isUnchanged(const DiscoveryPageInput& input) const;
    int write(const DiscoveryPageInput& input);
    void connectToSelectedCamera();
    void refreshCameraAddress();

    WizardController& m_controller;
    ConfigurationFlows& m_flows;
    CameraOptionalPageGate& m_gate;
    FinishPagesFlow& m_finishPages;
    QString m_lastAccepted;
};

} // namespace app
