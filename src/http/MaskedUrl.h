#pragma once

#include <QString>

namespace http {

// The URL as the diagnostic log shows it: the value of every query parameter that holds a
// password (its name contains "pwd" or "pass", in any case: pwd, passwd, password, ...) is
// replaced by "***". The query starts at the first "?"; parameters end at "&" (values are
// sent with "&" encoded).
QString maskedUrl(const QString& url);

} // namespace http
