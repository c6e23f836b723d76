#pragma once

#include "app/rules/AddressingChoice.h"
#include "camera/NetworkBlock.h"

#include <QString>

namespace base {
class TextLookup;
}

namespace app {

// What the connection-failure page tells the user: why the camera could not be configured
// and, for the addressing that was asked for, what to check or which static settings to
// use.
struct ConnectionFailureAdvice
{
    enum class Kind
    {
        None,           // Simple mode, or an addressing without advice
        StaticSettings, // the recommended static settings
        DhcpChecks,     // what to check when the camera takes its address by DHCP
    };

    Kind kind = Kind::None;
    QString cause;  // the text of the result code the configuration ended with
    QString advice; // empty for Kind::None
    // How far the line under the advice moves up, the advice being shorter or absent.
    int secondLineRaise = 0;
};

struct ConnectionFailure
{
    bool simpleMode = false;
    AddressingChoice choice = AddressingChoice::Dhcp;
    QString modelName;
    discovery::NetworkBlock recommended; // the static settings the wizard proposed
    int resultCode = 0;
};

ConnectionFailureAdvice connectionFailureAdvice(const ConnectionFailure& failure,
                                                const base::TextLookup& texts);

} // namespace app
