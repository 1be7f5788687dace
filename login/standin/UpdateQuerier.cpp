#include "login/standin/UpdateQuerier.h"

#include <QTimer>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

void UpdateQuerier::Query()
{
    QTimer::singleShot(0, this, [this] {
        m_info = InstallerInfo();
        m_info.version = GlobalStore::GetGlobalInfo()->GetClientMinVersion();
        emit SigFinished();
    });
}
