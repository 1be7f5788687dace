#pragma once
// One icon of the recording-server app panel: the app's 48-pixel image over its two-line
// caption (the app's tooltip text), dimmed by the window background at 40 % opacity while
// disabled (AppPanelIcon paints them). A click opens the app for the icon's server through the
// window manager, on the screen of the window holding the icon. GUI thread only.

#include "desktop/BorvAppDefs.h"
#include "desktop/icon/AppPanelIcon.h"

class AppIcon : public AppPanelIcon
{
    Q_OBJECT
public:
    AppIcon(QWidget *parent, BORV_APP type);
    // Every icon's fixed size.
    static QSize Size();

    void SetCrvId(int crvId) { m_crvId = crvId; }
    int GetCrvId() const { return m_crvId; }
    BORV_APP GetAppType() const { return m_type; }

public slots:
    void SlotLaunchApp();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BORV_APP m_type;
    int m_crvId = 0;
};
