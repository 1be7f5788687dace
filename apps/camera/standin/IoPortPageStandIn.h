#pragma once
// STAND-IN: the least of the camera editor's digital input and output pages (DIEdit, DOEdit),
// until the I/O tab's issue brings them with their editors and requests. A page keeps what its
// window hands it (camera ids, port count, whether the ports can be set, the port an intercom
// uses for its door), shows one row per port ("<kind> <n>", marked when the intercom uses it),
// counts its loads and saves, and has nothing to change: IsDirty is false and Save reports
// "No settings were changed." as a warning for 5000 ms, sending nothing. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include "widget/BorvHelpIndexable.h"
#include "widget/BorvRevertable.h"

class QLabel;
class QVBoxLayout;

class IoPortPageStandIn : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // `helpPage`: the camera list's help topic of the page.
    IoPortPageStandIn(QWidget *parent, const QString &kind, const QString &helpPage);

    bool IsUIInited() const { return m_layout != nullptr; }
    void InitUI();
    void SetCamId(int camId) { m_camId = camId; }
    void SetOwnerCrvId(int crvId) { m_ownerCrvId = crvId; }
    void SetCamIdOnRecServer(int camId) { m_camIdOnRec = camId; }
    void InitData();
    void Save();

    int GetCamId() const { return m_camId; }
    int GetOwnerCrvId() const { return m_ownerCrvId; }
    int GetCamIdOnRecServer() const { return m_camIdOnRec; }
    int GetPortNum() const { return m_portNum; }
    bool GetSetCap() const { return m_setCap; }
    // The port (from 1) an intercom's door uses, 0 for none.
    int GetInUsePort() const { return m_inUsePort; }
    int GetLoadCount() const { return m_loads; }
    // The port rows' texts, as shown.
    QStringList GetRowTexts() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    QString GetHelpIndex() override;

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    void SetPortNum(int count) { m_portNum = count; }
    void SetSetCap(bool cap) { m_setCap = cap; }
    void SetInUsePort(int port) { m_inUsePort = port; }
    void CheckFieldNum();
    void HideAllFieldSets();

private:
    QString m_kind;
    QString m_helpPage;
    QVBoxLayout *m_layout = nullptr;
    QList<QLabel *> m_rows;
    int m_camId = 0;
    int m_ownerCrvId = 0;
    int m_camIdOnRec = 0;
    int m_portNum = 0;
    bool m_setCap = false;
    int m_inUsePort = 0;
    int m_loads = 0;
};
