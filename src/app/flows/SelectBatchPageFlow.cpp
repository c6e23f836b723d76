#include "app/flows/SelectBatchPageFlow.h"

#include "app/rules/BatchFileFilters.h"
#include "app/controller/Presenters.h"
#include "app/controller/WizardController.h"
#include "base/DiagnosticLog.h"

namespace app {

SelectBatchPageFlow::SelectBatchPageFlow(WizardController& controller, FileChooser& files,
                                         const base::TextLookup& texts, Importer importer)
    : m_controller(controller), m_files(files), m_texts(texts), m_importer(std::move(importer))
{
    connect(&m_controller, &WizardController::pageRequested, this, [this](PageId page) {
        if (page == PageId::SelectBatch)
            Q_EMIT searchRequested();
    });
}

PageId SelectBatchPageFlow::next(BatchTask task)
{
    base::DebugLog(2, "Lumeris::Click next button on select batch page.\r\n");
    m_shownTask = task;
    if (task == BatchTask::Export) {
        m_controller.ShowPage(PageId::ExportCamera);
        Q_EMIT exportSearchRequested();
        return PageId::ExportCamera;
    }
    m_importer(m_files.openFile(cameraSettingsFileFilter(m_texts)));
    m_importTask = task;
    m_controller.ShowPage(PageId::ImportCamera);
    return PageId::ImportCamera;
}

PageId SelectBatchPageFlow::back()
{
    base::DebugLog(2, "Lumeris::Click back button on select batch page.\r\n");
    m_controller.ShowPage(PageId::SelectMode);
    return PageId::SelectMode;
}

void SelectBatchPageFlow::showAfterExport()
{
    m_shownTask = BatchTask::Configure;
    m_controller.ShowPage(PageId::SelectBatch);
}

} // namespace app
