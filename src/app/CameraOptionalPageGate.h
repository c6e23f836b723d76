#pragma once

#include "app/OptionalPageGate.h"

#include <map>

namespace app {

class WizardController;

// Offers an optional page when the selected camera's settings it edits can be read:
// internet discovery (Discovery.cgi) or MSN notification (msn.cgi).
class CameraOptionalPageGate final : public OptionalPageGate
{
public:
    explicit CameraOptionalPageGate(WizardController& controller) : m_controller(controller) {}

    bool isAvailable(PageId page) override;
    void setBackPage(PageId page, PageId backPage) override { m_backPages[page] = backPage; }
    // Where Back leads from the page (the search page unless set).
    PageId backPage(PageId page) const;

private:
    WizardController& m_controller;
    std::map<PageId, PageId> m_backPages;
};

} // namespace app
