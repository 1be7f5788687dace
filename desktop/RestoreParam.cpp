#include "desktop/RestoreParam.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/MainDialogBase.h"

RestoreParam::RestoreParam(BORV_APP type, const Json::Value &windowState)
    : m_type(type), m_state(windowState.isObject() ? windowState : Json::Value(Json::objectValue))
{
}

bool RestoreParam::IsMinimized() const
{
    return JsonIn(m_state, "minimized", false);
}

bool RestoreParam::IsMaximized() const
{
    return JsonIn(m_state, "maximized", false);
}

QRect RestoreParam::GetRect() const
{
    return QRect(JsonIn(m_state, "pageX", 0), JsonIn(m_state, "pageY", 0), JsonIn(m_state, "width", 0),
                 JsonIn(m_state, "height", 0));
}

ScreenBaseIf *RestoreParam::GetScreen() const
{
    MainDialogBase *dialog = MainDialogBase::GetInstance();
    const QList<ScreenBaseIf *> screens = dialog ? dialog->GetScreenList(true) : QList<ScreenBaseIf *>();
    const int wanted = JsonIn(m_state, "screenId", 0);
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
