#pragma once
// Local settings of the relay service and of the LAN server search (Qt settings under the
// organisation "Borvath"): the front-end hosts of the relay service, an optional extra
// certificate file for them, and where LAN discovery queries are sent and on which port.

#include <QString>
#include <cstdint>

#include "platform/ClientSettingsStore.h"

class RelaySettings
{
public:
    // The client's local settings store (ClientSettingsStore).
    static constexpr const char *kOrganisation = ClientSettingsStore::kOrganisation;
    static constexpr const char *kApplication = ClientSettingsStore::kApplication;
    static const char *const kGlobalFrontEndKey;
    static const char *const kRegionalFrontEndKey;
    static const char *const kCaBundleKey;
    static const char *const kLanDestinationKey;
    static const char *const kLanPortKey;

    // Host (optionally "host:port") of the relay service's global front end.
    static QString GlobalFrontEndHost();
    // Host (optionally "host:port") of the relay service's regional front end.
    static QString RegionalFrontEndHost();
    // Certificate file trusted for the front ends; empty: the system's trust store only.
    static QString CaBundlePath();
    // Destination of LAN discovery queries; "255.255.255.255" sends to each interface's
    // broadcast address.
    static QString LanSearchDestination();
    // The UDP port of LAN discovery, which queries go to and answers come to; fallback unless
    // the setting is a port number (1 to 65535).
    static uint16_t LanSearchPort(uint16_t fallback);
};
