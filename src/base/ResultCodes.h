#pragma once

#include <QString>

// Outcome of every operation that talks to a camera: 0 success, a negative failure.
namespace base::result {

constexpr int CONNECTION_SUCCESS = 0;
constexpr int kPending = -1; // nothing decided yet, or the camera is not in the list
constexpr int CONNECTION_TIMEOUT = -2;
constexpr int kNoMatchingAdapter = -4;
constexpr int CONNECTION_ILLEGAL_IP = -5;
constexpr int kCgiFileMissing = -101;
constexpr int kParameterMissing = -102;
constexpr int kParameterWrong = -103;
constexpr int kDomainNameInUse = -200;
constexpr int kUnreachableFromOtherPcs = -201;
constexpr int kWrongUserId = -301;
constexpr int kWrongPassword = -302;
constexpr int kNotEnoughPrivilege = -303;
constexpr int CONFIG_ERROR = -401;
constexpr int kCameraNameSetFailed = -402;
constexpr int kVideoSetFailed = -403;
constexpr int kPasswordUpdateFailed = -404;
constexpr int kOverlaySetFailed = -405;
constexpr int kUpgradeNotPossible = -406; // no firmware image, or no UPnP camera
constexpr int kVideoServerAudioSetFailed = -407;
constexpr int kWaitingForSetIp = -501;   // a batch camera waits for a free set-IP worker
constexpr int kWaitingForUpgrade = -502; // a batch camera waits for a free upgrade worker
constexpr int kBusy = -601;              // refused: another flow runs, or a worker holds the camera
constexpr int kInputRefused = -602;      // a page's input was refused (its messages were shown)
// A Mass Deployment row that the run's plan found in conflict (an address two cameras would
// share, or one in use, ...): not run; the camera's error detail says why.
constexpr int kPlanConflict = -603;

// The code's name where it has one ("CONNECTION_TIMEOUT"), else its decimal value.
QString resultCodeName(int code);

} // namespace base::result
