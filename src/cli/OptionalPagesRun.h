#pragma once

#include "app/controller/PageId.h"
#include "cli/OptionalPageArguments.h"

#include <optional>
#include <QString>

namespace cli {

class CliFrontEnd;

// Why the optional pages did not end as asked: the result code and the message.
struct OptionalPagesFailure
{
    int result = 0;
    QString message;
};

// Goes through the optional pages the wizard shows after a configuration as a user would:
// each page fills its boxes from the camera, the requested values replace them, and Next
// sends them. A page nothing is requested for ends the run there, unless a later page is
// wanted, which Skip then reaches. currentPage is the page in front, kept up to date by
// the caller while the pages switch.
std::optional<OptionalPagesFailure> applyOptionalPages(CliFrontEnd& frontEnd,
                                                       const OptionalPagesRequest& request,
                                                       const app::PageId& currentPage);

} // namespace cli
