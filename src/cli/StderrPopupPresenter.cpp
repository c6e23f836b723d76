/*
 * Writes each warning to the error stream at once and keeps its text for lastText.
 */
#include "cli/StderrPopupPresenter.h"

namespace cli {

void StderrPopupPresenter::showWarning(const QString& caption, const QString& text)
{
    m_lastText = text;
    m_err << caption << ": " << text << "\n";
    m_err.flush();
}

} // namespace cli
