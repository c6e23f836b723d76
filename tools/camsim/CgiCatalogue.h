#pragma once

#include "CameraData.h"
#include "CgiOutcome.h"
#include "CgiText.h"

namespace camsim {

// Who may call a CGI. Administrators (privilege 1) may call everything; other users only
// what reads.
enum class CgiAccess
{
    Read,  // any user
    Write, // administrators; a native CGI also wants POST for it
    Admin, // administrators, any method (the /cgi-bin/admin/ CGIs of video servers)
};

// One CGI of the camera's web interface. The handlers are pure: request and a snapshot of the
// camera in, CgiOutcome out.
struct CgiEntry
{
    const char* path;
    CgiAccess (*access)(const CgiRequest& request);
    CgiOutcome (*handle)(const CgiRequest& request, const CameraData& camera);
};

namespace cgi {

// Native cameras serve the native set (system.cgi ... upgradeFirmware.cgi); KTR-500C-class
// video servers serve param.cgi and pwdgrp.cgi instead. nullptr: no such CGI here (404).
const CgiEntry* find(const QString& path, const CameraData& camera);

bool isParamCgiDevice(const CameraData& camera);

// Status codes of the native set calls besides 0 (Discovery.cgi adds 1 and 11).
enum StatusCode
{
    MissingOrUnknownParameter = 2,
    InvalidValue = 3,
    UnknownAction = 4,
};
CgiOutcome unknownAction(const CgiRequest& request);
CgiOutcome refused(int code, const QString& text);
CgiOutcome missing(const QString& name); // MissingOrUnknownParameter
CgiOutcome invalid(const QString& name); // InvalidValue, "invalid NAME"
// A set call names only parameters it knows (besides "action"): a misspelt name is refused
// with MissingOrUnknownParameter rather than ignored.
std::optional<CgiOutcome> refuseUnknown(const CgiRequest& request, const QStringList& known);

// Value checks shared by the handlers.
bool isFlag(const QString& value); // "0" or "1"
std::optional<int> integerIn(const QString& value, int lowest, int highest);
bool fitsBytes(const QString& value, int bytes); // UTF-8 length

// The handlers, by file: NativeCgi.cpp, ChannelsCgi.cpp, ServiceCgi.cpp, ParamCgi.cpp.
CgiOutcome system(const CgiRequest& request, const CameraData& camera);
CgiOutcome basicNetwork(const CgiRequest& request, const CameraData& camera);
CgiOutcome http(const CgiRequest& request, const CameraData& camera);
CgiOutcome featureList(const CgiRequest& request, const CameraData& camera);
CgiOutcome upnp(const CgiRequest& request, const CameraData& camera);
CgiOutcome users(const CgiRequest& request, const CameraData& camera);
CgiOutcome upgradeFirmware(const CgiRequest& request, const CameraData& camera);
CgiOutcome channels(const CgiRequest& request, const CameraData& camera);
CgiOutcome discovery(const CgiRequest& request, const CameraData& camera);
CgiOutcome msn(const CgiRequest& request, const CameraData& camera);
CgiOutcome camera(const CgiRequest& request, const CameraData& camera);
CgiOutcome param(const CgiRequest& request, const CameraData& camera);
CgiOutcome pwdgrp(const CgiRequest& request, const CameraData& camera);

} // namespace cgi
} // namespace camsim
