#pragma once
// One icon of the recording-server app panel: the app's 48-pixel image over its two-line
// caption, dimmed by an overlay while disabled. A click opens the app for the icon's server
// through the window manager, on the screen of the window holding the icon. Its looks are the
// rules of PanelRules, which the widget holding the icons carries (one sheet for every icon, in
// place of one for each part of each icon). GUI thread only.

#include <QList>
#include <QPushButton>
#include <QString>

#include "desktop/BorvAppDefs.h"

class TwoLineLabel;

class AppIcon : public QPushButton
{
    Q_OBJECT
public:
    // The parent (or a widget above it) carries PanelRules of this type before the icon is made.
    AppIcon(QWidget *parent, BORV_APP type);

    // The style rules of the icons of the given apps: the button, each app's image, the caption's
    // lines and the overlay.
    static QString PanelRules(const QList<BORV_APP> &types);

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
