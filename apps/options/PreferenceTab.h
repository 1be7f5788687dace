#pragma once
// The preferences tab of the personal options: restore the previous windows, the help app and
// a default app at sign-in, the source of displayed times, and the button that resets the
// desktop. It works on the user settings manager's PreferenceParam: ApplyUserSetting fills the
// controls from it, GetPreferenceParam gives the record to store (the window passes it to
// UserSettingMgr::UpdatePreference). Values the tab does not show are passed back unchanged.
//
// The reset asks first; Yes calls the owning window's slot "SlotResetDesktop()" at once (it
// does not wait for Save). The tab has no legality check. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "desktop/UserSettingParams.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;

class PreferenceTab : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // owner: the options window, whose slot SlotResetDesktop() resets the desktop.
    PreferenceTab(QWidget *parent, QWidget *owner);

    void RetranslateUi();
    void ApplyUserSetting();
    PreferenceParam GetPreferenceParam() const;
    bool IsTimeSourceChanged();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // For the window's tests and screenshots.
    BorvCheckBox *GetRestoreBox() const { return m_restore; }
    BorvCheckBox *GetNoHelpBox() const { return m_noHelp; }
    BorvCheckBox *GetRunDefAppBox() const { return m_runDefApp; }
    BorvComboBox *GetDefAppCombo() const { return m_defApp; }
    BorvCheckBox *GetAlertPanelBox() const { return m_alertPanel; }
    BorvComboBox *GetTimeSourceCombo() const { return m_timeSource; }
    BorvInfoIcon *GetTimeHint() const { return m_timeHint; }
    BorvButton *GetResetButton() const { return m_reset; }

public slots:
    void SlotDefAppChanged();
    void SlotComfirmResetDesktop();
    void SlotTimeDisplayChanged(int Index);

private:
    QString FullScreenLiveViewText() const;
    void FillCombos();

    QPointer<QWidget> m_owner;
    BorvCheckBox *m_restore = nullptr;
    BorvCheckBox *m_noHelp = nullptr;
    BorvCheckBox *m_runDefApp = nullptr;
    BorvElideLabel *m_appLabel = nullptr;
    BorvComboBox *m_defApp = nullptr;
    BorvCheckBox *m_alertPanel = nullptr;
    BorvElideLabel *m_timeLabel = nullptr;
    BorvComboBox *m_timeSource = nullptr;
    BorvInfoIcon *m_timeHint = nullptr;
    BorvElideLabel *m_resetLabel = nullptr;
    BorvButton *m_reset = nullptr;
};
