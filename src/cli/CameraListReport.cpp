/*
 * Prints the listed cameras in list order, either as a header and padded table rows or as one
 * indented JSON object with a cameras array and the dropped count.
 */
#include "cli/CameraListReport.h"

#include "camera/CameraList.h"
#include "cli/CameraReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

void printCameraList(const discovery::CameraList& cameras, bool json, qint64 dropped,
                     QTextStream& out)
{
    QJsonArray array;
    if (!json)
        out << cameraTableHeader() << "\n";
    // Rows are numbered from 1, so the third camera in the list is row 3.
    for (int i = 0; i < cameras.count(); ++i) {
        const discovery::CameraRecord* camera = cameras.Lookup(*cameras.keyAt(i));
        if (json)
            array.append(cameraJson(*camera));
        else
            out << cameraTableRow(i + 1, *camera) << "\n";
    }
    if (json) {
        const QJsonObject result{{QStringLiteral("cameras"), array},
                                 {QStringLiteral("dropped"), dropped}};
        out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    }
}

} // namespace cli
