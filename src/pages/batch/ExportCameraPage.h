#pragma once

#include "ui/PageFrame.h"

#include <QTimer>

namespace app {
class WizardSession;
}

namespace ui {
class CMyListCtrl;
}

namespace pages {

// The Mass Deployment export page: the cameras on the network, whose current settings are
// read for the file, Search again, Back, and Next, which writes the camera settings file.
// Next is enabled once a camera is listed (checked every second); while the search or the
// readers run everything but Exit is locked.
class ExportCameraPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    static constexpr int kListPollMs = 1000;

    ExportCameraPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CMyListCtrl& cameraList() { return *m_list; }
    ui::CfkPicture& searchAgainButton() { return *m_searchAgain; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void search();
    void onBusyChanged(bool busy);
    void refreshNext();

    app::WizardSession& m_session;
    ui::CfkPicture* m_description;
    ui::CfkPicture* m_searchAgain;
    ui::CMyListCtrl* m_list;
    QTimer m_listPoll;
};

} // namespace pages
