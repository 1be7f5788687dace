/*
 * Decides from a save's reply where the client may go, then turns the outcome of a poll into the
 * next step. Decide is static and gives the address list; Start resets an instance built on that
 * list, and the On methods return the following Action from m_index and m_waitedMs.
 */
#include "apps/system/NetAddressMove.h"

#include <QHostAddress>

#include "apps/system/NetSettingHelper.h"

namespace NetAddressMoveFile {

// The addresses the saved record gives the interface: its fixed address and, on a cluster
// interface, the server's own address there.
QList<QHostAddress> SavedAddresses(const NetInterfaceInfo &saved)
{
    QList<QHostAddress> addresses;
    const QHostAddress fixed(saved.strIp);
    if (!fixed.isNull()) {
        addresses << fixed;
    }
    const QHostAddress local(saved.strHaLocalIp);
    if (saved.blEnableHaIp && !local.isNull()) {
        addresses << local;
    }
    return addresses;
}

}  // namespace NetAddressMoveFile

NetAddressMove::Plan NetAddressMove::Decide(const NetInterfaceInfo &saved, const NetSaveReply &reply,
                                            const Where &where)
{
    Plan plan;
    plan.reported = reply.addresses;
    plan.port = reply.port;
    if (where.crvId != 0 || where.localDevice) {
        return plan;
    }
    if (!where.farlinkId.isEmpty()) {
        plan.verdict = FOLLOW;
        plan.keepRoute = true;
        plan.addresses = QStringList{where.host};
        return plan;
    }
    // An address from DHCP is nothing the reply can be checked against.
    QList<QHostAddress> allowed = saved.blUseDhcp ? QList<QHostAddress>() : NetAddressMoveFile::SavedAddresses(saved);
    // The address the client is at already takes the credentials nowhere new.
    const QHostAddress current(where.host);
    // A host name parses to null here, so a client signed in by name adds nothing to the allowed
    // list.
    if (!current.isNull()) {
        allowed << current;
    }
    for (const QString &text : reply.addresses) {
        const QHostAddress address(text);
        if (address.isNull() || !allowed.contains(address)) {
            continue;
        }
        // Addresses are compared and stored in parsed form, so two spellings of one IPv6 address
        // count once.
        if (!plan.addresses.contains(address.toString())) {
            plan.addresses << address.toString();
        }
    }
    if (plan.addresses.isEmpty()) {
        plan.verdict = saved.blUseDhcp ? REFUSED_DHCP : REFUSED;
    } else {
        plan.verdict = FOLLOW;
    }
    return plan;
}

NetAddressMove::NetAddressMove(const QStringList &addresses) : m_addresses(addresses) {}

NetAddressMove::Action NetAddressMove::Start()
{
    m_index = 0;
    m_waitedMs = 0;
    if (m_addresses.isEmpty()) {
        return {STEP_SILENT, 0, 0};
    }
    return {STEP_POLL, kFirstPollMs, 0};
}

NetAddressMove::Action NetAddressMove::OnStatus(const QString &status)
{
    if (status == QLatin1String("starting") || status == QLatin1String("stopping")) {
        // With 300000 ms and 10000 ms, the thirtieth repeat is still made and the next such status
        // ends the wait. The waited time is not reset when OnSilence moves to another address, so
        // the limit covers them together.
        if (m_waitedMs + kRepeatPollMs > kStartLimitMs) {
            return {STEP_NOT_RUNNING, 0, m_index};
        }
        m_waitedMs += kRepeatPollMs;
        return {STEP_POLL, kRepeatPollMs, m_index};
    }
    return {STEP_SIGN_IN, 0, m_index};
}

NetAddressMove::Action NetAddressMove::OnSilence()
{
    // With two addresses, silence at index 0 polls index 1 at once, and silence there ends the
    // wait.
    if (m_index + 1 < m_addresses.size()) {
        ++m_index;
        return {STEP_POLL, 0, m_index};
    }
    return {STEP_SILENT, 0, m_index};
}

NetAddressMove::Action NetAddressMove::OnFailure()
{
    return {STEP_SIGN_IN, 0, m_index};
}
