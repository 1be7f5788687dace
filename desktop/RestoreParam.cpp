#include "desktop/RestoreParam.h"

#include "core/JournalSender.h"
#include "widget/MainDialogBase.h"
#include "widget/ScreenBaseIf.h"

RestoreParam::RestoreParam(BORV_APP type, const Json::Value &windowState)
    : m_type(type), m_state(windowState.isObject() ? windowState : Json::Value(Json::objectValue))
{
}

bool RestoreParam::IsMinimized() const
{
    return m_state.get("minimized", false).asBool();
}

bool RestoreParam::IsMaximized() const
{
    return m_state.get("maximized", false).asBool();
}

QRect RestoreParam::GetRect() const
{
    return QRect(m_state.get("pageX", 0).asInt(), m_state.get("pageY", 0).asInt(),
                 m_state.get("width", 0).asInt(), m_state.get("height", 0).asInt());
}

ScreenBaseIf *RestoreParam::GetScreen() const
{
    MainDialogBase *dialog = MainDialogBase::GetInstance();
    const QList<ScreenBaseIf *> screens = dialog ? dialog->GetScreenList(true) : QList<ScreenBaseIf *>();
    const int wanted = m_state.get("screenId", 0).asInt();
    ScreenBaseIf *lowest = nullptr;
    for (ScreenBaseIf *screen : screens) {
        if (screen->GetScreenId() == wanted) {
            return screen;
        }
        if (!lowest || screen->GetScreenId() < lowest->GetScreenId()) {
            lowest = screen;
        }
    }
    if (!lowest) {
        // Without a screen there is nowhere to open the window; the caller skips the entry
        // rather than placing it on a made-up screen.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "No available screen");
    }
    return lowest;
}
