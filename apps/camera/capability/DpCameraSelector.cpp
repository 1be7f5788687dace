#include "apps/camera/capability/DpCameraSelector.h"

#include <mutex>

#include "core/JournalSender.h"
#include "platform/PrivateModule.h"

extern "C" {
// The rule engine's module makes its selectors with this (DpCameraSelectorJs).
typedef DpCameraSelector *(*VantoryCreateDpCameraSelectorFn)(QObject *parent);
#ifdef VANTORY_CAMRULES_BUILTIN
DpCameraSelector *VantoryCreateDpCameraSelector(QObject *parent);
#endif
}

namespace DpCameraSelector_ {

const char kModuleName[] = "libvantory_apps_camrules.so";
// Looked up as text, so it must stay identical to the extern "C" function's name; a mismatch shows
// up at run time, not when building.
const char kFactoryName[] = "VantoryCreateDpCameraSelector";

// Where the apps layer sits: the module is built beside its library; the client, which holds the
// layer itself, finds the module through its run path.
void Anchor()
{
}

// Returns null when the module does not load. In the built-in configuration the function is linked
// directly and this cannot fail.
VantoryCreateDpCameraSelectorFn LoadFactory()
{
#ifdef VANTORY_CAMRULES_BUILTIN
    return &VantoryCreateDpCameraSelector;
#else
    const PrivateModule::Entry module =
        PrivateModule::Resolve(kModuleName, kFactoryName, reinterpret_cast<const void *>(&Anchor));
    if (module.status != PrivateModule::LOADED) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Rule engine module not loaded: %s",
                 module.error.toLocal8Bit().constData());
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Rule engine module loaded: %s",
             module.path.toLocal8Bit().constData());
    // The cast checks nothing: the typedef above and the module's function must change signature
    // together.
    return reinterpret_cast<VantoryCreateDpCameraSelectorFn>(module.symbol);
#endif
}

// The result is kept even when it is null, so a failed load is logged once and not tried again for
// later selectors.
VantoryCreateDpCameraSelectorFn Factory()
{
    static std::once_flag once;
    static VantoryCreateDpCameraSelectorFn factory = nullptr;
    std::call_once(once, [] { factory = LoadFactory(); });
    return factory;
}

}  // namespace DpCameraSelector_

DpCameraSelector *DpCameraSelector::Create(QObject *parent)
{
    if (VantoryCreateDpCameraSelectorFn make = DpCameraSelector_::Factory()) {
        // A null from the module's function falls through to the base class as well, so the caller
        // gets an object in both cases.
        if (DpCameraSelector *selector = make(parent))
            return selector;
    }
    return new DpCameraSelector(parent);
}

DpCameraSelector::DpCameraSelector(QObject *parent) : QObject(parent)
{
}

DpCameraSelector::~DpCameraSelector() = default;

void DpCameraSelector::SetCameraEdit(AbstractCameraEdit *)
{
}

void DpCameraSelector::SetCapType(const CAM_CAP_TYPE &)
{
}

void DpCameraSelector::SetCamEditCmdParams(const CamEditCmdParams &)
{
}

void DpCameraSelector::SetCamCapScript(QString)
{
}

// Not virtual, but both calls inside are, so the module's overrides run. A null string keeps the
// capability already loaded, which lets an editor query repeatedly without parsing the JSON again.
bool DpCameraSelector::GetRuledSelection(QString capJson, int action, int stmNo)
{
    if (!capJson.isNull())
        SetCamCapScript(capJson);
    return GetRuledSelection(action, stmNo);
}

// Returning false tells the caller that no selection was made.
bool DpCameraSelector::GetRuledSelection(int action, int)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "No rule engine for the query of action '%d'", action);
    return false;
}

bool DpCameraSelector::IsCurSelectionReady()
{
    return false;
}

bool DpCameraSelector::IsNeedShowAlertMsg()
{
    return false;
}

bool DpCameraSelector::IsForceApply()
{
    return false;
}

QString DpCameraSelector::GetCurrentVideoFormat()
{
    return QString();
}

QString DpCameraSelector::GetCurrentAudioFormat()
{
    return QString();
}

QString DpCameraSelector::GetCurrentFov()
{
    return QString();
}

bool DpCameraSelector::GetFovCap()
{
    return false;
}

int DpCameraSelector::GetRecordStm()
{
    return 1;
}

int DpCameraSelector::GetLiveStm()
{
    return 1;
}

int DpCameraSelector::GetMobileStm()
{
    return 1;
}

QStringList DpCameraSelector::GetVideoFormatList()
{
    return QStringList();
}

QStringList DpCameraSelector::GetAudioFormatList()
{
    return QStringList();
}

QStringList DpCameraSelector::GetFovList()
{
    return QStringList();
}

QList<int> DpCameraSelector::GetStmList()
{
    return QList<int>();
}

QString DpCameraSelector::GetCurrentReso(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentFps(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentQuality(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentBitRate(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentSmartBitRate(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentCbr(int)
{
    return QString();
}

QString DpCameraSelector::GetCurrentAvgBitrate(int)
{
    return QString();
}

bool DpCameraSelector::GetCbrListCap(int)
{
    return false;
}

bool DpCameraSelector::GetCbrRangeCap(int)
{
    return false;
}

QStringList DpCameraSelector::GetResoList(int)
{
    return QStringList();
}

QStringList DpCameraSelector::GetFpsList(int)
{
    return QStringList();
}

QStringList DpCameraSelector::GetQualityList(int)
{
    return QStringList();
}

QStringList DpCameraSelector::GetCbrList(int)
{
    return QStringList();
}

QStringList DpCameraSelector::GetBitRateList(int)
{
    return QStringList();
}

QList<int> DpCameraSelector::GetCbrRange(int)
{
    return QList<int>();
}

// Positions count from 0, so -1 cannot be mistaken for the first stream.
int DpCameraSelector::FindSelectionIdx(int)
{
    return -1;
}
