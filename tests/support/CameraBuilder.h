#pragma once

#include "camera/CameraRecord.h"

#include <QAnyStringView>
#include <QtGlobal>

namespace testing_support {

// A camera record for a test, one field at a time; the fields not named keep a fresh
// record's values:
//   const CameraRecord lobby = CameraBuilder().mac(kMac).model("TC-2000").ip("127.0.0.1");
class CameraBuilder final
{
public:
    CameraBuilder() = default;
    // Starts from a record of the test's own (a sample), to change some of its fields.
    explicit CameraBuilder(const discovery::CameraRecord& start) : m_record(start) {}
    // A camera as the search page lists it: the MAC and name given, model TC-2000,
    // firmware 1.4.2.
    static CameraBuilder listed(QAnyStringView mac, QAnyStringView name);

    CameraBuilder& mac(QAnyStringView mac);
    CameraBuilder& model(QAnyStringView model);
    CameraBuilder& name(QAnyStringView name);
    CameraBuilder& firmware(QAnyStringView version);
    CameraBuilder& manufacturer(QAnyStringView manufacturer);
    CameraBuilder& foundBy(quint32 search);
    // The status text a search reports ("StaticIP", "DHCP"...).
    CameraBuilder& status(QAnyStringView text);
    // The address the camera answers at, also in its network block.
    CameraBuilder& ip(QAnyStringView address);
    // Only the address the camera answers at; the network block stays empty.
    CameraBuilder& currentIp(QAnyStringView address);
    CameraBuilder& addressType(qint32 type);
    CameraBuilder& subnet(QAnyStringView mask, QAnyStringView gateway);
    CameraBuilder& dns(QAnyStringView first, QAnyStringView second = {});
    CameraBuilder& http(int port, bool enabled = true);
    CameraBuilder& https(int port, bool enabled = true);
    // The login the wizard uses for the camera (both texts must fit their fields).
    CameraBuilder& login(QAnyStringView user, QAnyStringView password);
    // The result code of the last worker operation, with the detail it reported.
    CameraBuilder& result(int code, QAnyStringView detail = {});

    operator discovery::CameraRecord() const { return m_record; }

private:
    discovery::CameraRecord m_record;
};

} // namespace testing_support
