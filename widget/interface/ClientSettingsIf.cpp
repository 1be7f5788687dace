#include "widget/interface/ClientSettingsIf.h"

namespace ClientSettingsIfFile {
ClientSettingsIf *g_access = nullptr;
}

ClientSettingsIf *ClientSettingsIf::GetInstance()
{
    return ClientSettingsIfFile::g_access;
}

void ClientSettingsIf::Install(ClientSettingsIf *access)
{
    ClientSettingsIfFile::g_access = access;
}
