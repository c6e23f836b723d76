#pragma once

#include <QTextStream>

namespace discovery {
class CameraList;
}

namespace cli {

// lumeris-cli search's result: the listed cameras as a plain table, or as one JSON object
// with the cameras ("cameras") and the replies the PC dropped unread ("dropped").
void printCameraList(const discovery::CameraList& cameras, bool json, qint64 dropped,
                     QTextStream& out);

} // namespace cli
