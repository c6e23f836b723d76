#include "support/SkinLibrary.h"

#include <QString>

namespace testing_support {

const app::ResourceLibrary& skinLibrary()
{
    static app::ResourceLibrary library;
    static const int bound = library.bind(QStringLiteral(SKIN_LIBRARY_DIR));
    Q_UNUSED(bound);
    return library;
}

} // namespace testing_support
