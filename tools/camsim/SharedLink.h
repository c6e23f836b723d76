#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

namespace camsim {

class UdpFanout;

// What the cameras of one camsim process share when they all live on one interface (one lab
// host on one segment, each camera with an address of its own on it): the interface, the
// sockets of the multicast and broadcast ports, and the bookkeeping of who holds which
// address, so that a camera that moves takes away only its own. Main thread.
class SharedLink final
{
public:
    explicit SharedLink(QString interfaceName);
    ~SharedLink();
    SharedLink(const SharedLink&) = delete;
    SharedLink& operator=(const SharedLink&) = delete;

    const QString& interfaceName() const { return m_interface; }

    // Keeps the other addresses when the first of a subnet goes (promote_secondaries), brings
    // the link up and gives it `mac` (a unicast MAC; the first camera's).
    bool prepare(const QString& mac, QString* error);

    // A camera takes `ip` (host order); true when it is the first to hold it, so the address
    // must be put on the interface. Two cameras on one address are a conflict as on a real
    // network: both answer from it, and it stays until the last one has left it.
    bool claim(std::uint32_t ip);
    // True when the last holder has left it: the address must come off the interface.
    bool release(std::uint32_t ip);

    // A subnet of the link with the gateway its cameras use (0: none). The namespace's main
    // routes serve every camera, so each subnet gets a routing table of its own, chosen by the
    // source address (ip rule): a camera reaches what it would reach alone, its subnet and,
    // with a gateway, the rest through that gateway; nothing else.
    struct Subnet
    {
        std::uint32_t network = 0;
        int length = 0;
        std::uint32_t gateway = 0;
        auto operator<=>(const Subnet&) const = default;
    };
    // The `ip` arguments to run when a camera enters the subnet (its table and rule, for the
    // first one) or leaves it (taken away after the last one); empty when there is nothing to do.
    std::vector<QStringList> enter(const Subnet& subnet);
    std::vector<QStringList> leave(const Subnet& subnet);

    // The shared sockets, opened on first use; null with `error` set when they cannot be.
    UdpFanout* multicast(QString* error);
    UdpFanout* broadcast(QString* error);

private:
    QString m_interface;
    std::map<std::uint32_t, int> m_holders;
    struct Table
    {
        int id = 0;
        int holders = 0;
    };
    std::map<Subnet, Table> m_tables;
    int m_nextTable;
    std::unique_ptr<UdpFanout> m_multicast;
    std::unique_ptr<UdpFanout> m_broadcast;
};

} // namespace camsim
