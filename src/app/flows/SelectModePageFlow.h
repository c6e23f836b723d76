#pragma once

#include "app/controller/PageId.h"
#include "app/startup/ApplicationState.h"

#include <QObject>

namespace platform {
class SettingsStore;
}

namespace app {

class WizardController;

// What the mode page does without drawing: whether Mass Deployment is offered (the
// machine setting "Model", bit 0), which choice shows checked, and where Back and Next
// lead. Simple and Professional go on to the search page and ask it to search at once.
class SelectModePageFlow final : public QObject
{
    Q_OBJECT

public:
    SelectModePageFlow(WizardController& controller, const platform::SettingsStore& settings);

    bool massDeploymentOffered() const;
    // The current mode; Simple when it is Mass Deployment but that is not offered.
    WizardMode shownChoice() const;

    // Next with that choice checked: stores the mode, shows the next page and returns it.
    PageId next(WizardMode choice);
    // Back: the welcome page once the hardware guide counts as seen, else its last page.
    PageId back();

Q_SIGNALS:
    // The search page, now in front, starts its search.
    void searchRequested();

private:
    WizardController& m_controller;
    const platform::SettingsStore& m_settings;
};

} // namespace app
