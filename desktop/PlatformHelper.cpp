#include "desktop/PlatformHelper.h"

#include <QMutex>
#include <QPointer>

#include "desktop/LinuxHelper.h"
#include "widget/window/MainDialogBase.h"

namespace PlatformHelperFile {
QMutex g_Lock;
// Cleared when the helper goes with its main dialog, so that nobody reaches a deleted one.
QPointer<PlatformHelper> m_pHelper;
}  // namespace PlatformHelperFile

PlatformHelper::PlatformHelper(QObject *parent) : QObject(parent)
{
}

PlatformHelper *PlatformHelper::GetInstance()
{
    if (PlatformHelper *helper = PlatformHelperFile::m_pHelper.data()) {
        return helper;
    }
    QMutexLocker locker(&PlatformHelperFile::g_Lock);
    if (!PlatformHelperFile::m_pHelper) {
        PlatformHelperFile::m_pHelper = new LinuxHelper(GetMainDialog());
    }
    return PlatformHelperFile::m_pHelper.data();
}

void PlatformHelper::SetInstance(PlatformHelper *helper)
{
    QMutexLocker locker(&PlatformHelperFile::g_Lock);
    PlatformHelperFile::m_pHelper = helper;
}
