#pragma once

#include "app/models/BatchListModel.h"
#include "ui/PageFrame.h"

#include <QTimer>

namespace app {
class WizardSession;
}

namespace ui {
class CMyListCtrl;
}

namespace pages {

// The Mass Deployment result page: every camera of the run with its state, and under the
// list the selected camera's state with why it did not succeed, in full (also the State
// cell's tooltip; the first failure is selected when the page shows); the hand-over of the cameras
// that succeeded to the video recorder (enabled once the recorder is installed, checked every
// second), Save as (the recorder's site list or site file of those cameras), Save failed
// cameras (the settings file of the rows to run again, enabled while there are any) and
// Finish, which ends the program. A double click opens a camera's web page.
class BatchResultPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    static constexpr int kRecorderPollMs = 1000;

    BatchResultPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CMyListCtrl& cameraList() { return *m_list; }
    ui::CfkPicture& recorderButton() { return *m_recorder; }
    ui::CfkPicture& saveAsButton() { return *m_saveAs; }
    ui::CfkPicture& retryButton() { return *m_retry; }
    ui::CfkPicture& finishButton() { return nextButton(); }
    ui::CfkPicture& detailsLabel() { return *m_details; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshRecorder();
    void saveAs();
    void handOverToRecorder();
    void openWebPage(const QModelIndex& index);
    void selectFirstFailure();
    void showSelectedCause();

    app::WizardSession& m_session;
    app::BatchListModel m_rows;
    ui::CfkPicture* m_description;
    ui::CMyListCtrl* m_list;
    ui::CfkPicture* m_details;
    ui::CfkPicture* m_recorder;
    ui::CfkPicture* m_saveAs;
    ui::CfkPicture* m_retry;
    QTimer m_recorderPoll;
};

} // namespace pages
