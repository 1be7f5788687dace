#pragma once
// The "Server" tab of the central-management app on a server that is not a host: the pairing
// with the host (its name and model, address, the pairing mode, the state of the connection,
// with a link to correct the host's address while the connection is limited), the lock against
// changes from other servers, and clearing the pairing (under failover only after the check-box
// window). Everything shown comes from CMSInfo and is redrawn on SigCmsStatusChanged(); each
// redraw commits the lock choice, so the tab is dirty only while the user changed it. The host's
// name and address show as plain text. GUI thread only.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvButton;
class BorvButtonGroup;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvRadioButton;
class BorvWindow;

class CMSRecServerWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // What the status row shows for a state.
    struct StatusView
    {
        QString text;
        bool alert = false;    // the text in red
        bool limited = false;  // the limited-connection text with its link and the info icon
    };
    static StatusView StatusOf(bool paired, int recStatus, int failoverStatus, bool failoverServer);
    static QString ModeText(int mode);

    CMSRecServerWidget(QWidget *parent, int mode);

    void RetranslateUi();
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    void DoClearPair();
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ClearPairBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);

    BorvElideLabel *GetHostValue() const { return m_hostValue; }
    BorvElideLabel *GetIpValue() const { return m_ipValue; }
    BorvElideLabel *GetModeValue() const { return m_modeValue; }
    BorvElideLabel *GetStatusValue() const { return m_statusValue; }
    BorvInfoIcon *GetInfoIcon() const { return m_infoIcon; }
    BorvButton *GetClearButton() const { return m_clear; }
    BorvFieldSet *GetLockGroup() const { return m_lockSet; }
    BorvRadioButton *GetLockButton() const { return m_lockBtn; }
    BorvRadioButton *GetUnlockButton() const { return m_unlockBtn; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvWindow *GetClearPairWin() const;

public slots:
    void SlotUpdateContent();
    void SlotSave();
    void SlotClearPair();
    void SlotShowConfigHostWin();

private:
    void InitPairGroup();
    void InitLockGroup();
    void ShowPaired(bool paired);
    void SetStatusAlert(bool alert);

    int m_mode = 0;
    BorvFieldSet *m_pairSet = nullptr;
    BorvElideLabel *m_hostLabel = nullptr;
    BorvElideLabel *m_hostValue = nullptr;
    BorvElideLabel *m_ipLabel = nullptr;
    BorvElideLabel *m_ipValue = nullptr;
    BorvElideLabel *m_modeLabel = nullptr;
    BorvElideLabel *m_modeValue = nullptr;
    BorvElideLabel *m_statusLabel = nullptr;
    BorvElideLabel *m_statusValue = nullptr;
    BorvInfoIcon *m_infoIcon = nullptr;
    BorvButton *m_clear = nullptr;
    BorvFieldSet *m_lockSet = nullptr;
    BorvElideLabel *m_lockHint = nullptr;
    BorvRadioButton *m_lockBtn = nullptr;
    BorvRadioButton *m_unlockBtn = nullptr;
    BorvButtonGroup *m_lockChoice = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QPointer<BorvWindow> m_clearPairWin;
};
