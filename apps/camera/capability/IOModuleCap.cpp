#include "apps/camera/capability/IOModuleCap.h"

#include "core/JournalSender.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

namespace IOModuleCapFile {

constexpr int kDigitalInputPort = 3;

}  // namespace IOModuleCapFile

IOModuleCap::IOModuleCap(QObject *parent) : QObject(parent)
{
}

void IOModuleCap::Refresh()
{
    m_names.clear();
    m_ports.clear();
    if (BorvSrcList *list = GlobalStore::GetSrcList()) {
        const QList<BorvDevInfo> modules = list->GetServSrcInfo(m_crvId).ioModules;
        for (const BorvDevInfo &module : modules) {
            QStringList inputs;
            for (const IOPortDevInfo &port : module.ioPorts) {
                if (port.ioType == IOModuleCapFile::kDigitalInputPort)
                    inputs << port.name;
            }
            // A later record of the same id replaces an earlier one.
            m_names.insert(module.idOnRec, module.name);
            m_ports.insert(module.idOnRec, inputs);
        }
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Source list is null");
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "I/O modules of server [%d]: %d", m_crvId, m_names.size());
    emit SigRefresh();
}
