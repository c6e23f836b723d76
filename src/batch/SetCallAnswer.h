#pragma once

#include <QByteArrayView>
#include <QString>

// Reading the reply of a native CGI set call in mass deployment.
namespace batch {

enum class SetCallStatus
{
    Accepted,  // "statusCode=0"
    Refused,   // "statusCode=" followed by anything else
    Unreported // no statusCode at all
};

// The outcome by the single character after the first "statusCode=".
SetCallStatus setCallStatus(QByteArrayView reply);

// The camera's reason in a refused reply: everything after the first "statusString=",
// without the line ends that close it; empty when the reply has none.
QString refusalDetail(QByteArrayView reply);

} // namespace batch
