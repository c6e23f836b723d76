// The cameras a multicast or broadcast search holds: found by MAC among many, a repeated
// reply edits its camera in place, and the delivery order stays the order of first replies.
#include "discovery/FoundCameras.h"

#include "CameraSamples.h"

#include <gtest/gtest.h>

using discovery::CameraRecord;
using discovery::FoundCameras;
using discovery_test::sampleCamera;

namespace {

QString mac(int n)
{
    return QStringLiteral("00:11:22:33:%1:%2")
        .arg(n >> 8, 2, 16, QLatin1Char('0'))
        .arg(n & 0xFF, 2, 16, QLatin1Char('0'));
}

TEST(FoundCamerasTest, FindsEachCameraByMacAndEditsItInPlace)
{
    constexpr int kCameras = 300;
    FoundCameras found;
    for (int n = 0; n < kCameras; ++n)
        found.append(sampleCamera(mac(n), QStringLiteral("10.0.%1.%2").arg(n >> 8).arg(n & 0xFF)));

    for (const int n : {0, 1, 150, kCameras - 1}) {
        const CameraRecord* camera = found.findByMac(mac(n));
        ASSERT_NE(camera, nullptr) << n;
        EXPECT_EQ(camera->macAddress(), mac(n));
        CameraRecord copy;
        ASSERT_EQ(found.query(mac(n), copy), 0) << n;
        EXPECT_EQ(copy.ipAddress(), camera->ipAddress());
    }
    EXPECT_EQ(found.findByMac(mac(kCameras)), nullptr);
    CameraRecord untouched = sampleCamera(mac(7));
    EXPECT_EQ(found.query(mac(kCameras), untouched), -1);
    EXPECT_EQ(untouched.macAddress(), mac(7)) << "a failed query leaves its output alone";

    found.findByMac(mac(150))->currentIpAddress = QStringLiteral("10.9.9.9");
    CameraRecord delivered;
    ASSERT_EQ(found.getCamera(150, delivered), 0);
    EXPECT_EQ(delivered.ipAddress(), QStringLiteral("10.9.9.9"));
    EXPECT_EQ(found.count(), kCameras);
    EXPECT_EQ(found.getCamera(kCameras, delivered), -1);
}

} // namespace
