#pragma once
// One icon of the recording-server app panel: the app's 48-pixel image over its two-line
// caption, dimmed by an overlay while disabled. A click opens the app for the icon's server
// through the window manager, on the screen of the window holding the icon. GUI thread only.

#include <QPushButton>

#include "desktop/BorvAppDefs.h"

class TwoLineLabel;

class AppIcon : public QPushButton
{
    Q_OBJECT
public:
    AppIcon(QWidget *parent, BORV_APP type);

    void SetCrvId(int crvId) { m_crvId = crvId; }
    int GetCrvId() const { return m_crvId; }
    BORV_APP GetAppType() const { return m_type; }
    TwoLineLabel *GetCaption() const { return m_caption; }
    QWidget *GetOverlay() const { return m_overlay; }

public slots:
    void SlotLaunchApp();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    BORV_APP m_type;
    int m_crvId = 0;
    QWidget *m_iconArea = nullptr;
    TwoLineLabel *m_caption = nullptr;
    QWidget *m_overlay = nullptr;
};
