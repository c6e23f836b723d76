#include "pages/SearchPage.h"

#include "app/models/CameraListModel.h"
#include "app/session/WizardSession.h"
#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "camera/CameraRecord.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTransparentStatic.h"
#include "ui/StyleLookup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QToolTip>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("SEARCHPage.Style");
constexpr unsigned int kBackgroundId = 10027;
// Wide enough for a whole MAC address and the bold "Index" caption; together they fill the
// list beside its vertical scroll bar, so that the list never scrolls sideways.
constexpr int kColumnWidths[app::CameraListModel::ColumnCount] = {52, 132, 108, 128, 108, 86};
// Where the list sits when the language file does not place it.
const QRect kListPlace(48, 152, 624, 240);
constexpr char16_t kDescriptionText[] =
    u"If you have one TRVXA-001 IP camera,you can make changes to the following settings.If "
    u"you have more than one TRVXA-001 IP camera,you will need to run the setup wizard again to "
    u"configure each separate TRVXA-001 IP camera.";
constexpr char16_t kNextHintText[] = u"Please click here to continue.";

void placeLabel(ui::CTransparentStatic& label, const ui::StyleRecord& style)
{
    label.setGeometry(style.rect);
    label.setFont(ui::styleFont(style));
    label.setText(style.text);
}

ui::PageChromeConfig chromeConfig(app::WizardSession& session)
{
    return ui::numberedChromeConfig({"L1", "Talvenor IP Camera"},
                                    session.application().productVersionText(), "L10",
                                    {"L6", "Copyright \u00A9 Talvenor. All rights reserved."});
}

} // namespace

SearchPage::SearchPage(const ui::SkinResources& skin, app::WizardSession& session, QWidget* parent)
    : PageFrame(skin, session.texts(), kStyleSection, kBackgroundId, chromeConfig(session), parent),
      m_session(session), m_product(new ui::CTransparentStatic(QString(), this)),
      m_description(new ui::CTransparentStatic(QString(), this)),
      m_list(new ui::CMyListCtrl(skin, session.cameraModel(), this)),
      m_search(new ui::CfkPicture(skin, this)), m_progress(new ui::CProgressBarPage(skin, this))
{
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (ui::CTransparentStatic* secondary : {m_product, m_description})
        secondary->setTextColor(ui::palette::kSecondaryText);
    for (int column = 0; column < app::CameraListModel::ColumnCount; ++column)
        m_list->header().resizeSection(column, kColumnWidths[column]);
    m_progress->hide();
    m_progress->follow(session);
    applyTexts();
    setTabChain({m_list, m_search});
    // The camera to pick is what the page is for; without a search Next waits for a row.
    setOpeningControls({m_list, m_search});

    connect(m_search, &ui::CfkPicture::clicked, this, &SearchPage::search);
    // Coming from the mode page, the page searches at once.
    connect(&session.selectModePage(), &app::SelectModePageFlow::searchRequested, this,
            &SearchPage::search);
    // Back on the congratulation page and Try again on the failure page search again.
    connect(&session.finishPages(), &app::FinishPagesFlow::searchRequested, this,
            &SearchPage::search);
    connect(&backButton(), &ui::CfkPicture::clicked, this, &SearchPage::back);
    connect(&nextButton(), &ui::CfkPicture::clicked, this, &SearchPage::next);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &SearchPage::onDoubleClick);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SearchPage::onSelectionChanged);
    // A new search empties the list in one reset, which drops the selection silently.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this,
            &SearchPage::onSelectionChanged);
    connect(&session, &app::WizardSession::busyChanged, this, &SearchPage::onBusyChanged);
    onBusyChanged(session.isBusy());
}

QString SearchPage::selectedMac() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data(app::CameraListModel::MacRole).toString();
}

// The language may have changed since the page last showed: every text is read again.
void SearchPage::applyTexts()
{
    PageFrame::applyTexts();
    const QString& file = texts().languageFile();
    applyLabelTexts(file);
    m_search->setLook(wideButtonLook(style("LabelSearch", "Search")));
    const ui::StyleRecord list = ui::lookupStyle(kStyleSection, QStringLiteral("CameraList"),
                                                 QStringLiteral("Cameras found"), file);
    m_list->setGeometry(list.rect.isEmpty() ? kListPlace : list.rect);
    m_list->setAccessibleName(list.text);
    m_list->header().viewport()->update();
    refreshNext();
}

void SearchPage::applyLabelTexts(const QString& languageFile)
{
    const auto style = [&](const QString& key, const QString& defaultText) {
        return ui::lookupStyle(kStyleSection, key, defaultText, languageFile);
    };
    placeLabel(*m_product, style(QStringLiteral("L5"), base::kProductWord));
    placeLabel(*m_description, style(QStringLiteral("L2"), QString::fromUtf16(kDescriptionText)));
}

void SearchPage::search()
{
    m_session.search(app::SearchPageFlow::kSearchWaitMs);
}

void SearchPage::next()
{
    showNextHint(false);
    const QString mac = selectedMac();
    if (!mac.isEmpty())
        m_session.searchNext(mac);
}

void SearchPage::back()
{
    base::DebugLog(2, "Lumeris::Click back button on search page.");
    m_session.back(app::PageId::Search);
}

void SearchPage::onDoubleClick()
{
    base::DebugLog(2, "Lumeris::Double click list on search page.");
    if (m_session.camera(selectedMac()))
        next();
}

// A row picked by the user: that camera is the one Next works on, and its web address is
// put on the clipboard.
void SearchPage::onSelectionChanged()
{
    const QString mac = selectedMac();
    const std::optional<discovery::CameraRecord> camera =
        mac.isEmpty() ? std::nullopt : m_session.camera(mac);
    const bool selected = camera && m_session.selectCamera(mac) == base::result::CONNECTION_SUCCESS;
    if (selected)
        QGuiApplication::clipboard()->setText(camera->webAddress());
    refreshNext();
    showNextHint(selected);
}

void SearchPage::onBusyChanged(bool busy)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_list, m_search, &backButton()})
        control->setEnabled(!busy);
    if (busy)
        showNextHint(false);
    refreshNext();
}

void SearchPage::refreshNext()
{
    nextButton().setEnabled(!m_session.isBusy() && !selectedMac().isEmpty());
}

void SearchPage::showNextHint(bool shown)
{
    if (!shown || !isVisible()) {
        if (QToolTip::isVisible())
            QToolTip::hideText();
        return;
    }
    const QString hint =
        texts().LookupText(u"UI_PopupMessage", u"str26", QString::fromUtf16(kNextHintText));
    ui::CfkPicture& next = nextButton();
    QToolTip::showText(next.mapToGlobal(QPoint(next.width() / 2, 0)), hint, &next);
}

} // namespace pages
