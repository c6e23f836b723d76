#pragma once

#include "base/PopupPresenter.h"

#include <QTextStream>

namespace cli {

// Popup messages of the command line: "Caption: text" on the error stream.
class StderrPopupPresenter final : public base::PopupPresenter
{
public:
    explicit StderrPopupPresenter(QTextStream& err) : m_err(err) {}
    void showWarning(const QString& caption, const QString& text) override;
    // The text of the last message shown.
    const QString& lastText() const { return m_lastText; }

private:
    QTextStream& m_err;
    QString m_lastText;
};

} // namespace cli
