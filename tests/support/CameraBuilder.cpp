/*
 * Builds a discovery::CameraRecord for a test through chained setters. Each setter converts its
 * text to UTF-8, writes one field or block of the private record and returns the builder, so calls
 * can follow one another in any order. The conversion operator returns the record by value, so
 * each conversion gives an independent record.
 */
#include "support/CameraBuilder.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Going through QString turns a Latin-1, UTF-8 or UTF-16 view alike into UTF-8 bytes.
QByteArray utf8(QAnyStringView text)
{
    return text.toString().toUtf8();
}

} // namespace

// Model and firmware are fixed, so cameras built this way differ only in MAC and name.
CameraBuilder CameraBuilder::listed(QAnyStringView mac, QAnyStringView name)
{
    CameraBuilder camera;
    camera.mac(mac).model("TC-2000").name(name).firmware("1.4.2");
    return camera;
}

CameraBuilder& CameraBuilder::mac(QAnyStringView mac)
{
    m_record.header.macAddress.assign(utf8(mac));
    return *this;
}

CameraBuilder& CameraBuilder::model(QAnyStringView model)
{
    m_record.header.modelName.assign(utf8(model));
    return *this;
}

CameraBuilder& CameraBuilder::name(QAnyStringView name)
{
    m_record.nameBlock.cameraName.assign(utf8(name));
    return *this;
}

CameraBuilder& CameraBuilder::firmware(QAnyStringView version)
{
    m_record.deviceInfo.firmwareVersion.assign(utf8(version));
    return *this;
}

CameraBuilder& CameraBuilder::manufacturer(QAnyStringView manufacturer)
{
    m_record.manufacturerText.assign(utf8(manufacturer));
    return *this;
}

CameraBuilder& CameraBuilder::foundBy(quint32 search)
{
    m_record.foundBy = search;
    return *this;
}

CameraBuilder& CameraBuilder::status(QAnyStringView text)
{
    m_record.status.text.assign(utf8(text));
    return *this;
}

// Goes through setIpAddress, while currentIp sets only currentIpAddress.
CameraBuilder& CameraBuilder::ip(QAnyStringView address)
{
    m_record.setIpAddress(address.toString());
    return *this;
}

CameraBuilder& CameraBuilder::currentIp(QAnyStringView address)
{
    m_record.currentIpAddress = address.toString();
    return *this;
}

CameraBuilder& CameraBuilder::addressType(qint32 type)
{
    m_record.network.addressType = type;
    return *this;
}

CameraBuilder& CameraBuilder::subnet(QAnyStringView mask, QAnyStringView gateway)
{
    m_record.network.subnetMask.assign(utf8(mask));
    m_record.network.gateway.assign(utf8(gateway));
    return *this;
}

CameraBuilder& CameraBuilder::dns(QAnyStringView first, QAnyStringView second)
{
    m_record.network.dns1.assign(utf8(first));
    m_record.network.dns2.assign(utf8(second));
    return *this;
}

CameraBuilder& CameraBuilder::http(int port, bool enabled)
{
    // The record keeps enabled as 1 or 0; https below follows the same rule.
    m_record.http = {.enabled = enabled ? 1 : 0, .port = port};
    return *this;
}

CameraBuilder& CameraBuilder::https(int port, bool enabled)
{
    m_record.https = {.enabled = enabled ? 1 : 0, .port = port};
    return *this;
}

CameraBuilder& CameraBuilder::login(QAnyStringView user, QAnyStringView password)
{
    // EXPECT_TRUE rather than ASSERT_TRUE, since ASSERT cannot be used in a function returning a
    // value. A refused text fails the test non-fatally, with the text in the message, and chaining
    // goes on.
    EXPECT_TRUE(m_record.credentials.setUserName(user.toString())) << utf8(user).toStdString();
    EXPECT_TRUE(m_record.credentials.setPassword(password.toString()))
        << utf8(password).toStdString();
    return *this;
}

CameraBuilder& CameraBuilder::result(int code, QAnyStringView detail)
{
    // Both fields are set on every call; an omitted detail stores an empty string.
    m_record.result = code;
    m_record.errorDetail = detail.toString();
    return *this;
}

} // namespace testing_support
