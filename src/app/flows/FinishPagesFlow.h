#pragma once

#include "app/controller/PageId.h"
#include "app/rules/ConnectionFailureAdvice.h"
#include "app/rules/RecorderOffer.h"
#include "recorder/RecorderHandOver.h"

#include <QObject>

namespace base {
class TextLookup;
}

namespace app {

class NetworkPageFlow;
class WizardController;

// What the two pages that end the single-camera flow decide without drawing: the
// congratulation page's recorder offer and the connection-failure page's advice, and
// their way back to a new search.
class FinishPagesFlow final : public QObject
{
    Q_OBJECT

public:
    FinishPagesFlow(WizardController& controller, const NetworkPageFlow& networkPage,
                    const base::TextLookup& texts);

    // The selected camera's recorder buttons, read again on each showing.
    RecorderOffer recorderOffer(bool recorderInstalled) const;
    // The congratulation page's lines naming the selected camera and its addresses.
    QString cameraSummary() const;
    // The failure page's texts for the configuration that failed last.
    ConnectionFailureAdvice failureAdvice() const;

    // Tells the user when the recorder hand-over wrote nothing (a camera that left the
    // list is passed over quietly).
    void reportHandOver(const recorder::RecorderExportResult& result);

    // Back on the congratulation page, Try again on the failure page (or Back on an optional
    // page, from): logs the click, shows the search page and asks it to search.
    void searchAgain(PageId from, const char* clickLogLine);

Q_SIGNALS:
    // The search page, now in front, starts its search.
    void searchRequested();

private:
    WizardController& m_controller;
    const NetworkPageFlow& m_networkPage;
    const base::TextLookup& m_texts;
};

} // namespace app
