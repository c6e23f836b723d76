#pragma once

#include "app/flows/NetworkPageFlow.h"
#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
}

namespace ui {
class CProgressBarPage;
class CTransparentRadioButton;
} // namespace ui

namespace pages {

// The network page of Professional mode: keep the camera's current addressing, switch it
// to DHCP or go on to enter a static address. Which choices show and which starts checked
// come from the network page's flow each time the page is shown.
class NetworkPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    NetworkPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CTransparentRadioButton& radio(app::NetworkPageFlow::Choice choice);

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyRadioTexts();
    app::NetworkPageFlow::Choice checkedChoice() const;
    void showChoicesOfFlow();
    void back();
    void onBusyChanged(bool busy);

    app::WizardSession& m_session;
    ui::CfkPicture* m_product;
    ui::CfkPicture* m_heading;
    ui::CfkPicture* m_instruction;
    ui::CTransparentRadioButton* m_keepCurrent;
    ui::CTransparentRadioButton* m_dhcp;
    ui::CTransparentRadioButton* m_staticIp;
    ui::CTransparentRadioButton* m_pppoe;
    ui::CProgressBarPage* m_progress;
    int m_shownLoad = 0; // the flow's load whose choices the radios show
};

} // namespace pages
