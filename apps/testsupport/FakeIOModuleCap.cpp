/*
 * Answers module queries from two maps keyed by module id. Load fills both from the global source
 * list and stores them through SetModules, so each load replaces the earlier content, with empty
 * maps when there is no list.
 */
#include "apps/testsupport/FakeIOModuleCap.h"

#include <algorithm>

#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

namespace FakeIOModuleCapFile {

constexpr int kIOModuleDigitalInput = 3;

}  // namespace FakeIOModuleCapFile

using namespace FakeIOModuleCapFile;

void FakeIOModuleCap::Load(int crvId)
{
    QMap<int, QString> names;
    QMap<int, QStringList> ports;
    if (BorvSrcList *list = GlobalStore::GetSrcList()) {
        for (const BorvDevInfo &module : list->GetServSrcInfo(crvId).ioModules) {
            // Server 0 is keyed by id, other servers by idOnRec; a module whose key is not
            // positive is left out.
            const int id = crvId == 0 ? module.id : module.idOnRec;
            if (id <= 0)
                continue;
            QList<IOPortDevInfo> inputs;
            for (const IOPortDevInfo &port : module.ioPorts) {
                if (port.ioType == kIOModuleDigitalInput)
                    inputs.append(port);
            }
            // List position stands for the port, so idx 2, 0, 1 becomes 0, 1, 2.
            std::stable_sort(inputs.begin(), inputs.end(),
                             [](const IOPortDevInfo &a, const IOPortDevInfo &b) { return a.idx < b.idx; });
            QStringList portNames;
            for (const IOPortDevInfo &port : inputs)
                portNames << port.name;
            names.insert(id, module.name);
            ports.insert(id, portNames);
        }
    }
    SetModules(names, ports);
}

void FakeIOModuleCap::SetModules(const QMap<int, QString> &names, const QMap<int, QStringList> &ports)
{
    m_names = names;
    m_ports = ports;
}
