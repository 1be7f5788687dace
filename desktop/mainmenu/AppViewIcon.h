#pragma once
// One app's icon in the main menu: an app icon with the menu's sizes and caption styles, the
// drag format "DragShortcutFromMainMenu", the 72-pixel picture, and an opacity effect (60 %)
// with which the menu dims its icons while a drag is over the add-to-desktop region. The menu
// makes each icon inside the wall that lays it out, so that adding it there moves nothing.
// GUI thread only.

#include "desktop/icon/AppIconBase.h"

class QGraphicsOpacityEffect;

class AppViewIcon : public AppIconBase
{
    Q_OBJECT
public:
    AppViewIcon(QWidget *parent, BORV_APP type, ScreenBase *screen, bool draggable);

    QString GetMimeType() const override;
    QString GetIconPath() const override;
    void SetOpacityEffectEnable(bool enable);
    bool IsOpacityEffectEnabled() const;

    using AppIconBase::GetCaption;
    using AppIconBase::GetImageWidget;

private:
    QGraphicsOpacityEffect *m_opacity = nullptr;
};
