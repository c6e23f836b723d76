#pragma once

#include "http/CSettingBase.h"
#include "http/MsnAccount.h"

namespace http {

// The MSN notification account as the MSN page edits it. The page reads and writes
// msn.cgi itself, so Query does not contact the camera.
class CMSNSetting final : public CSettingBase
{
public:
    CMSNSetting() = default;

    // Always -1: nothing is read here.
    int Query(const QString& scheme, const QString& host, int port, const QString& user,
              const QString& password) override;
    void Reset() override { m_account = MsnAccount{}; }

    MsnAccount& account() { return m_account; }
    const MsnAccount& account() const { return m_account; }

private:
    MsnAccount m_account;
};

} // namespace http
