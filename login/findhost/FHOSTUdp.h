#pragma once
// Sending discovery queries and running one search over UDP.

#include <cstdint>

#include "login/findhost/FHOSTTypes.h"

// Starts the sockets library; 0 or -1.
int FHOSTSocketInit(FHOSTLogContext *context);
// Sends one packet, bound to the interface's address and port 19997 when bind is set. A
// destination of "255.255.255.255" goes to the interface's own broadcast address when bound,
// so that each interface's query leaves through that interface. Bytes sent or -1.
int FHOSTUDPSend(FHOSTLogContext *context, const uint8_t *packet, int length, const FHOSTConfig *config,
                 const FHOSTIface *iface, bool bind);
// One sending pass: the query once per interface and once more unbound. 0, or -1.
int FHOSTUDPClient(const FHOSTConfig *config, FHOSTSendList *list);
// Runs one search: listens, sends the query at the configured interval, hands accepted answers
// to the callbacks. 0, or -1 when the socket or a sending pass failed.
int VTRYFHOSTUDPServer(const FHOSTConfig *listen, const FHOSTCallbacks *callbacks, const FHOSTConfig *send,
                       FHOSTSendList *list);
