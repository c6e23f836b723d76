/*
 * Holds the MSN account object; its Query contacts no camera and always fails.
 */
#include "http/CMSNSetting.h"

namespace http {

int CMSNSetting::Query(const QString&, const QString&, int, const QString&, const QString&)
{
    return -1;
}

} // namespace http
