#include "widget/mask/MaskChnHandler.h"

// The listener's signals carry these events: connecting them needs the complete types.
#include <QHideEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"

MaskChnHandler::MaskChnHandler(const int &zorder) : m_zorder(zorder) {}

MaskChnHandler::~MaskChnHandler() = default;

void MaskChnHandler::RegListener(BorvBaseWindow *window)
{
    if (!window) {
        return;
    }
    m_window = window;
    if (QWidget *content = window->GetContent()) {
        m_listener = new BorvListener(content);
        connect(m_listener, &BorvListener::SigResizeListened, this, &MaskChnHandler::SlotUpdateMaskChnGeo);
        connect(m_listener, &BorvListener::SigShowListened, this, &MaskChnHandler::SlotShowMaskChn);
        connect(m_listener, &BorvListener::SigHideListened, this, &MaskChnHandler::SlotHideMaskChn);
    }
    auto *moves = new BorvListener(window);
    connect(moves, &BorvListener::SigMoveListened, this, &MaskChnHandler::SlotUpdateMaskChnGeo);
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigScreenSettingChanged, this, &MaskChnHandler::SlotUpdateMaskChnOutput);
    }
}

BorvBaseWindow *MaskChnHandler::GetWindow() const
{
    return m_window;
}

// No separate video output in this client: nothing to move, show, hide or re-assign.
void MaskChnHandler::UpdateZOrder() {}

void MaskChnHandler::SlotUpdateMaskChnGeo() {}

void MaskChnHandler::SlotShowMaskChn() {}

void MaskChnHandler::SlotHideMaskChn() {}

void MaskChnHandler::SlotUpdateMaskChnOutput() {}
