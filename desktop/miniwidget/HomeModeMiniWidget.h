#pragma once
// The home mode of the host (server 0) in the desktop widget panel: a switch (enabled only for
// users allowed to switch home mode), why it was last switched, when the schedule switches it
// next ("--" without an active schedule), and the bound mobile devices as a link to their
// window. Every show and every home-mode update refresh it from the home-mode store. A switch
// goes through the store's confirmation: the widget asks the user about its own switches (with "do not
// show reminders"), and a "no" or a failed switch returns the switch to the server's state.
// The header icon opens the home-mode app, for administrators only. GUI thread only.

#include "desktop/miniwidget/DesktopMiniWidget.h"

class BorvWrapLabel;
class SwitchButton;

class HomeModeMiniWidget : public DesktopMiniWidget
{
    Q_OBJECT
public:
    explicit HomeModeMiniWidget(QWidget *parent);

    MINI_WIDGET_INDEX GetWidgetIndex() override { return MINI_WIDGET_HOME_MODE; }
    void RetranslateUi() override;
    void Load() override;

    bool IsOn() const { return m_on; }
    SwitchButton *GetSwitch() const { return m_switch; }
    BorvWrapLabel *GetReasonCaption() const { return m_reasonCaption; }
    BorvWrapLabel *GetReasonValue() const { return m_reasonValue; }
    BorvWrapLabel *GetTimeCaption() const { return m_timeCaption; }
    BorvWrapLabel *GetTimeValue() const { return m_timeValue; }
    BorvWrapLabel *GetDevNameValue() const { return m_devNameValue; }

signals:
    void SigSizeHintUpdated();

public slots:
    void SlotSwitch(bool blOn);
    void SlotUpdateUi();
    void SlotOpenBindingDevWin();
    void SlotUpdateSwitch(int CrvId, bool blOn);
    void SlotCreateMainApp() override;
    // The store asks before a switch: a Yes/No box with "do not show reminders", for the
    // switches of this widget only.
    void SlotConfirmSwitch(int CrvId, bool blOn);

private:
    void UpdateCaptions();

    bool m_on = false;
    // True while this widget's own switch is being confirmed.
    bool m_asking = false;
    SwitchButton *m_switch = nullptr;
    BorvWrapLabel *m_statusCaption = nullptr;
    BorvWrapLabel *m_reasonCaption = nullptr;
    BorvWrapLabel *m_reasonValue = nullptr;
    BorvWrapLabel *m_timeCaption = nullptr;
    BorvWrapLabel *m_timeValue = nullptr;
    BorvWrapLabel *m_devNameCaption = nullptr;
    BorvWrapLabel *m_devNameValue = nullptr;
};
