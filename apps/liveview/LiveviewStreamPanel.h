#pragma once
// The stream profile panel of the live view's control panel: the stream type selector of the
// focused cell (by the camera's settings, high quality, balanced and, for a camera with a third
// stream, low bandwidth) over the profile that cell plays ("1920x1080 (30FPS)", hidden when there
// is none). The window connects the selector's change and tells the panel the focused channel
// and cell. GUI thread only.

#include "apps/liveview/LiveviewPanel.h"
#include "player/view/BorvViewUtils.h"

class BorvBaseView;
class BorvComboBox;
class BorvElideLabel;
struct LayoutChnConf;

class LiveviewStreamPanel : public LiveviewPanel
{
    Q_OBJECT
public:
    explicit LiveviewStreamPanel(QWidget *parent);

    BorvComboBox *TypeBox() const { return m_TypeCmb; }
    BorvElideLabel *ProfileLabel() const { return m_ProfileLabel; }
    // The selector follows the focused channel's stream type and third stream, silently.
    void SetStatus(bool enabled, const LayoutChnConf &focused);
    // Selects the type silently.
    void ShowType(UI_STREAM_TYPE type);
    // The profile the focused cell plays (none without a cell or a player).
    void ShowProfile(BorvBaseView *focused);
    void RetranslateUi();

signals:
    // The profile row showed or hid: the panel's content changed its height, which the column
    // fits again. It is no click: the panel is not one the operator opened, and takes no room
    // from the others.
    void SigContentResized();

private:
    BorvComboBox *m_TypeCmb = nullptr;
    BorvElideLabel *m_ProfileLabel = nullptr;
};
