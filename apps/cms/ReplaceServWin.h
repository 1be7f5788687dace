#pragma once
// The replacement picker of the failover-server list: makes the stand-in of one failover server
// for a failed recording server permanent, either with the failover server itself (the default
// choice) or with another available recording server of the server list store (enabled,
// connected, slave mode 0, not itself failed over, the host left out, compact models kept, in
// the store's order). "OK" needs the acknowledgement box ticked and, with the second choice, a
// server chosen: it emits SigConfirmReplace(target) once and covers the window with "Saving...";
// the window sends nothing itself and stays covered until its opener closes it. Deletes itself
// when closed. GUI thread only.

#include <QList>
#include <QPair>
#include <QString>

#include "widget/window/BorvWindow.h"

class BorvButtonGroup;
class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvRadioButton;
class BorvServerInfo;
class BorvWrapLabel;

class ReplaceServWin : public BorvWindow
{
    Q_OBJECT
public:
    ReplaceServWin(int failoverCrvId, const QString &curDevNum, const QString &maxCamNum);

    // The servers offered as targets, each (id, entry text), from a server list in its order.
    static QList<QPair<int, QString>> Candidates(const QList<BorvServerInfo> &servers);
    // The description with "{0}" filled in from the two count texts.
    static QString Description(const QString &curDevNum, const QString &maxCamNum);

    BorvRadioButton *GetPairedChoice() const { return m_paired; }
    BorvRadioButton *GetAnotherChoice() const { return m_another; }
    BorvComboBox *GetServerCombo() const { return m_servers; }
    BorvCheckBox *GetAckBox() const { return m_ack; }
    BorvWrapLabel *GetDescription() const { return m_desc; }
    bool IsCovered() const { return m_covered; }
    // The target OK would confirm now: the failover server's id, the chosen server's, or 0.
    int GetTarget() const;

signals:
    void SigConfirmReplace(int targetCrvId);

private:
    void InitUi();
    void InitContent(const QString &curDevNum, const QString &maxCamNum);
    void InitSignal();
    void UpdateOkBtn();
    void Confirm();

    int m_failoverCrvId = 0;
    bool m_covered = false;
    BorvWrapLabel *m_desc = nullptr;
    BorvRadioButton *m_paired = nullptr;
    BorvInfoIcon *m_pairedIcon = nullptr;
    BorvRadioButton *m_another = nullptr;
    BorvInfoIcon *m_anotherIcon = nullptr;
    BorvButtonGroup *m_group = nullptr;
    BorvWrapLabel *m_serverLabel = nullptr;
    BorvComboBox *m_servers = nullptr;
    BorvWrapLabel *m_noTarget = nullptr;
    BorvCheckBox *m_ack = nullptr;
};
