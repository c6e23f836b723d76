/*
 * Lists the cameras found on the network, using the session's export model, and lets the user
 * search again or go on to write their settings file. Next is enabled only while the session is
 * not busy and the model has at least one row. That check runs on showing, on every busy change
 * and every second while the page is visible. The session's busy signal locks Search again, the
 * list and Back, and gives the focus back when it ends. A search asked for by the task selection
 * flow is queued on the event loop rather than run inside the signal.
 */
#include "pages/batch/ExportCameraPage.h"

#include "app/models/CameraListModel.h"
#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/batch/AddressOnClick.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("ExportCameraPage.Style");
constexpr unsigned int kBackground = 10027;
constexpr int kColumnWidths[app::CameraListModel::ColumnCount] = {40, 136, 108, 130, 110, 90};
constexpr char kDescription[] =
    "The cameras found on the network. Next writes their current settings to a file, which "
    "you can edit and then import to configure the cameras.";

} // namespace

// Unlike the other batch pages, the list shows the session's export model directly, not a model
// owned by the page.
ExportCameraPage::ExportCameraPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"TitleLabel", "Edit Camera Settings"},
                 .versionKey = nullptr,
                 .copyright = {}}),
      m_session(session), m_description(new ui::CfkPicture(skin, this)),
      m_searchAgain(new ui::CfkPicture(skin, this)),
      m_list(new ui::CMyListCtrl(skin, session.exportCameraModel(), this))
{
    for (int column = 0; column < app::CameraListModel::ColumnCount; ++column)
        m_list->header().resizeSection(column, kColumnWidths[column]);
    applyTexts();
    setTabChain({m_list, m_searchAgain});
    setOpeningControls({m_searchAgain});
    m_listPoll.setInterval(kListPollMs);
    connect(&m_listPoll, &QTimer::timeout, this, &ExportCameraPage::refreshNext);
    connect(m_searchAgain, &ui::CfkPicture::clicked, this, &ExportCameraPage::search);
    copyAddressOnClick(*m_list, session);
    // The zero-delay single shot runs the search only after the current signal handling has
    // returned to the event loop.
    connect(&session.selectBatchPage(), &app::SelectBatchPageFlow::exportSearchRequested, this,
            [this] { QTimer::singleShot(0, this, &ExportCameraPage::search); });
    connect(&nextButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click next button on export camera page.\r\n");
        m_session.exportNext();
    });
    connect(&backButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click back button on export camera page.\r\n");
        // Back tells the session which page it is leaving.
        m_session.back(app::PageId::ExportCamera);
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on export camera page.\r\n"); });
    connect(&session, &app::WizardSession::busyChanged, this, &ExportCameraPage::onBusyChanged);
}

void ExportCameraPage::applyTexts()
{
    PageFrame::applyTexts();
    m_description->setLook(
        labelLook(style("DescriptionLabel", kDescription), ui::palette::kPrimaryText, true));
    m_searchAgain->setLook(wideButtonLook(style("SearchAgainButton", "Search again")));
    const ui::StyleRecord list = style("CameraList", "Cameras found");
    m_list->setGeometry(list.rect);
    m_list->setAccessibleName(list.text);
}

void ExportCameraPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // Next is checked at once, so it is right on showing without waiting for the first timer tick.
    refreshNext();
    m_listPoll.start();
}

void ExportCameraPage::hideEvent(QHideEvent* event)
{
    // The poll runs only while the page is visible; showEvent starts it again.
    m_listPoll.stop();
    PageFrame::hideEvent(event);
}

void ExportCameraPage::search()
{
    m_session.searchForExport();
}

void ExportCameraPage::onBusyChanged(bool busy)
{
    // Next is left out here because it also depends on the rows. refreshNext decides it just
    // below.
    for (QWidget* control : std::initializer_list<QWidget*>{m_searchAgain, m_list, &backButton()})
        control->setEnabled(!busy);
    refreshNext();
    // Disabling moved the focus on to the window's buttons: bring it back to the page.
    if (!busy)
        (nextButton().isEnabled() ? &nextButton() : m_searchAgain)->setFocus();
}

void ExportCameraPage::refreshNext()
{
    // Both conditions must hold. For example, a session that is not busy but has 0 rows leaves
    // Next disabled.
    nextButton().setEnabled(!m_session.isBusy() && m_session.exportCameraModel().rowCount() > 0);
}

} // namespace pages
