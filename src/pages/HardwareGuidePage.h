#pragma once

#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
}

namespace pages {

// One step of the hardware guide (1 network cable, 2 camera cable, 3 power): the
// instruction beside the step's illustration, Back and Next. The three steps differ only
// in their style section, background and texts.
class HardwareGuidePage final : public ui::PageFrame
{
    Q_OBJECT

public:
    HardwareGuidePage(const ui::SkinResources& skin, app::WizardSession& session, int step);

    int step() const { return m_step; }
    ui::CfkPicture& instructionLabel() { return *m_instruction; }

protected:
    void applyTexts() override;

private:
    app::WizardSession& m_session;
    const int m_step;
    ui::CfkPicture* m_instruction;
};

} // namespace pages
