/*
 * Turns one multicast configuration datagram into this camera's answer, without any I/O. handle()
 * decodes the header and decides whether the request is for this camera. It then builds an answer
 * header plus command-specific blocks from a camera snapshot and the fleet config. An accepted
 * network configuration comes back as newAddress and related fields of the outcome for the caller
 * to apply; the handler itself never changes the camera.
 */
#include "MulticastHandler.h"

#include "MulticastWire.h"
#include "NetworkConfigurator.h"

namespace camsim {

namespace {

// Status result of BD_NETWORK_CONF_ACK when the block cannot be taken as it is (no usable
// address or mask, unknown address type). Anything but 7 is a refusal to the PC.
constexpr std::uint16_t kNetworkConfigInvalid = 1;

constexpr std::uint16_t kNetworkConfigDone = 7;
constexpr std::uint16_t kAuthAccepted = 3;
constexpr std::uint16_t kAuthRefused = 2;
constexpr std::uint16_t kNetTypeDetected = 4;

// Mirrors the decoding in handle(): address type 1 for DHCP, 0 for anything else, every text as
// UTF-8.
wire::NetworkBlock networkBlockOf(const CameraData& camera)
{
    const Ipv4Settings& a = camera.address;
    wire::NetworkBlock b;
    b.addressType = a.type == AddressType::Dhcp ? 1 : 0;
    b.ip = a.ip.toUtf8();
    b.mask = a.mask.toUtf8();
    b.gateway = a.gateway.toUtf8();
    b.dns1 = a.dns1.toUtf8();
    b.dns2 = a.dns2.toUtf8();
    b.value = camera.networkBlockValue;
    b.pppoeUser = camera.pppoeUser.toUtf8();
    b.pppoePassword = camera.pppoePassword.toUtf8();
    return b;
}

QByteArray searchBody(const CameraData& camera)
{
    const DeviceIdentity& id = camera.identity;
    // Exactly ten entries: eight from deviceInfo keyed by offset, then firmware and manufacturer.
    // Each offset must equal one in encodeDeviceInfoBlock's table, or its text is dropped there.
    std::array<std::pair<int, QByteArray>, 10> texts;
    size_t i = 0;
    for (const int offset : {0, 65, 130, 227, 292, 357, 422, 470})
        texts[i++] = {offset, id.deviceInfo.value(offset).toUtf8()};
    texts[i++] = {162, id.firmware.toUtf8()};
    texts[i++] = {438, id.manufacturer.toUtf8()};
    // The order is: status block carrying "IP=<address>\n", device info block, two zero bytes,
    // name block.
    return wire::encodeStatusBlock(0, "IP=" + camera.address.ip.toUtf8() + '\n') +
           wire::encodeDeviceInfoBlock(texts) + QByteArray(2, '\0') +
           wire::encodeNameBlock(id.nameBlockValue, id.cameraName.toUtf8());
}

} // namespace

QString MulticastHandler::networkType(const CameraData& camera) const
{
    // A configured networkType wins, and that is the only way to report "PPPoE"; otherwise the
    // address type decides.
    if (!m_config.networkType.isEmpty())
        return m_config.networkType;
    return camera.address.type == AddressType::Dhcp ? QStringLiteral("DHCP")
                                                    : QStringLiteral("StaticIP");
}

MulticastOutcome MulticastHandler::handle(QByteArrayView datagram, const CameraData& camera) const
{
    MulticastOutcome out;
    const auto request = wire::decodeHeader(datagram);
    // Undecodable datagrams and acknowledgements are ignored. Cameras send their answers to the
    // same group, so without this an answer carrying this MAC would itself get an UnknownCmdAck.
    if (!request || wire::isAcknowledgement(request->command))
        return out;
    const QByteArray mac = camera.identity.mac.toUtf8();
    // An empty MAC addresses every camera only in a search; any other command must carry this
    // camera's MAC exactly.
    const bool forEveryone = request->mac.isEmpty() && request->command == wire::SearchReq;
    if (!forEveryone && request->mac != mac)
        return out;
    // This is set before the body is checked, so a short body is still logged by the caller with
    // its note, just not answered.
    out.addressed = true;
    out.command = request->command;
    const QByteArrayView body = datagram.sliced(wire::kHeaderSize);

    wire::FrameHeader answer;
    answer.model = camera.identity.model.toUtf8();
    answer.mac = mac;
    // The echo value comes from the fleet config, not the request, while the address part is
    // copied back from the request.
    answer.echo = m_config.echo;
    answer.addressPart = request->addressPart;
    QByteArray blocks;

    switch (request->command) {
    case wire::SearchReq:
        answer.command = wire::SearchAck;
        blocks = searchBody(camera);
        break;
    case wire::AuthReq: {
        const auto auth = wire::decodeAuthBlock(body);
        if (!auth) {
            out.note = QStringLiteral("body shorter than the credential block");
            return out;
        }
        out.user = QString::fromUtf8(auth->user);
        answer.command = wire::AuthAck;
        // Refused unless some user matches both name and password byte for byte; the first match
        // answers with its privilege.
        blocks = wire::encodeStatusBlock(kAuthRefused, {});
        for (const User& user : camera.users) {
            if (user.name.toUtf8() == auth->user && user.password.toUtf8() == auth->password) {
                blocks = wire::encodeStatusBlock(
                    kAuthAccepted, "privilege=" + QByteArray::number(user.privilege) + '\n');
                break;
            }
        }
        break;
    }
    case wire::NetworkQueryReq:
        answer.command = wire::NetworkQueryAck;
        blocks = wire::encodeNetworkBlock(networkBlockOf(camera));
        break;
    case wire::NetworkConfReq: {
        const auto block = wire::decodeNetworkBlock(body);
        if (!block) {
            out.note = QStringLiteral("body shorter than the network block");
            return out;
        }
        answer.command = wire::NetworkConfAck;
        // With refuseNetworkConfig set, its configured status is sent as is and no address change
        // is returned.
        if (m_config.faults.refuseNetworkConfig) {
            blocks =
                wire::encodeStatusBlock(std::uint16_t(*m_config.faults.refuseNetworkConfig), {});
            out.note = QStringLiteral("refused by fault setting");
            break;
        }
        Ipv4Settings requested;
        requested.type = block->addressType == 1 ? AddressType::Dhcp : AddressType::Static;
        requested.ip = QString::fromUtf8(block->ip);
        requested.mask = QString::fromUtf8(block->mask);
        requested.gateway = QString::fromUtf8(block->gateway);
        requested.dns1 = QString::fromUtf8(block->dns1);
        requested.dns2 = QString::fromUtf8(block->dns2);
        // Types other than 0 and 1 were mapped to Static above, but they are refused here.
        const bool knownType = block->addressType == 0 || block->addressType == 1;
        if (!knownType || !NetworkConfigurator::acceptable(requested)) {
            blocks = wire::encodeStatusBlock(kNetworkConfigInvalid, {});
            out.note = QStringLiteral("network block not usable");
            break;
        }
        blocks = wire::encodeStatusBlock(kNetworkConfigDone, {});
        // Only an accepted block yields newAddress. The caller applies it, together with the PPPoE
        // texts and value, after the answer leaves.
        out.newAddress = requested;
        out.pppoeUser = QString::fromUtf8(block->pppoeUser);
        out.pppoePassword = QString::fromUtf8(block->pppoePassword);
        out.networkBlockValue = block->value;
        break;
    }
    case wire::NetTypeDetectReq:
        answer.command = wire::NetTypeDetectAck;
        blocks = wire::encodeStatusBlock(kNetTypeDetected, networkType(camera).toUtf8());
        break;
    case wire::NetConnDetectReq:
        answer.command = wire::NetConnDetectAck;
        blocks = wire::encodeStatusBlock(0, {});
        break;
    case wire::HttpInformQueryReq:
        answer.command = wire::HttpInformQueryAck;
        blocks = wire::encodeHttpInfoBlock(camera.http.enabled, camera.http.port) +
                 wire::encodeHttpInfoBlock(camera.https.enabled, camera.https.port);
        break;
    default:
        // Unknown requests get a header-only answer with no blocks.
        answer.command = wire::UnknownCmdAck;
        break;
    }
    out.answerCommand = answer.command;
    out.answer = wire::encodeHeader(answer) + blocks;
    return out;
}

} // namespace camsim
