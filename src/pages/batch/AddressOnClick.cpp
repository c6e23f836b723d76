/*
 * Wires a camera list so that a click on a row copies that camera's web address to the clipboard.
 */
#include "pages/batch/AddressOnClick.h"

#include "app/models/CameraListModel.h"
#include "app/session/WizardSession.h"
#include "ui/CMyListCtrl.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pages {

void copyAddressOnClick(ui::CMyListCtrl& list, const app::WizardSession& session)
{
    // The list is the connection's context, so the connection ends with the list, and the session
    // it captures by reference must outlive the list.
    QObject::connect(&list, &QAbstractItemView::clicked, &list, [&session](const QModelIndex& row) {
        const std::optional<discovery::CameraRecord> camera =
            session.camera(row.data(app::CameraListModel::MacRole).toString());
        // A row whose MAC the session does not know copies nothing.
        if (camera)
            QGuiApplication::clipboard()->setText(camera->webAddress());
    });
}

} // namespace pages
