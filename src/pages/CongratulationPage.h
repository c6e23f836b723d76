#pragma once

#include "app/rules/RecorderOffer.h"
#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
}

namespace pages {

// The page that ends a successful set-up: live view of the camera in the browser and,
// when the video recorder can use the camera, its hand-over to the recorder.
class CongratulationPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    CongratulationPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CfkPicture& liveViewButton() { return *m_liveView; }
    ui::CfkPicture& recorderButton() { return *m_recorder; }
    ui::CfkPicture& inactiveRecorderButton() { return *m_inactiveRecorder; }
    // Names the camera, its address and the web address Live View opens.
    ui::CfkPicture& cameraLabel() { return *m_camera; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLabelTexts();
    void showRecorderOffer();
    void openLiveView();
    void handOverToRecorder();

    app::WizardSession& m_session;
    ui::CfkPicture* m_productName;
    ui::CfkPicture* m_congratulations;
    ui::CfkPicture* m_complete;
    ui::CfkPicture* m_camera;
    ui::CfkPicture* m_liveView;
    ui::CfkPicture* m_recorder;
    ui::CfkPicture* m_inactiveRecorder;
    app::RecorderOffer m_offer;
};

} // namespace pages
