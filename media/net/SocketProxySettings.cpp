#include "media/net/SocketProxySettings.h"

SocketProxySettings GetSocketProxySettings()
{
    return SocketProxySettings();
}
