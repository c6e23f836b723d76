#pragma once

namespace discovery {

// Sends GLib's own messages (GUPnP's warnings about devices whose description cannot be
// read, and the like) to the diagnostic log at level 1 instead of standard error. GLib's
// log writer is installed on the first call; later calls change nothing. A fatal message
// still reaches standard error too, before GLib ends the program.
void routeGLibMessagesToDiagnosticLog();

} // namespace discovery
