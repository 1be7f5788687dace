#pragma once
// The connection page of a POS device: its name, where its transactions come from, how the
// recording server reaches it (TCP, a serial port of the server, or the server's web API) and
// that connection's address, port or serial settings. The editor window loads it from a device
// row (InitItem), the add wizard binds it to a server (InitCrvId); both Validate before they
// save and take the page's keys with FillParams. Validate marks every refused field and keeps
// the first one (GetInvalidField, named by GetInvalidFieldName) with the focus on it, so that
// nothing malformed (an address or port out of range) is saved; a refused text field carries its
// reason (a name already used on the server) as the refusal's words and loses its mark as soon
// as its text changes. GUI thread only.

#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class BorvMsgWidget;
class BorvWrapLabel;
class QModelIndex;

// A POS device's connection type, the device key "connector".
enum POS_CONNECTOR : int
{
    POS_CONNECTOR_TCP = 0,
    POS_CONNECTOR_SERIAL = 1,
    POS_CONNECTOR_WEBAPI = 2,
};
Q_DECLARE_METATYPE(POS_CONNECTOR)

// The names of the POS devices of a server's source set, in list order, duplicates kept.
QStringList GetNameList(int crvId);

class TransWizardInfoPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit TransWizardInfoPage(QWidget *parent = nullptr);
    ~TransWizardInfoPage() override;

    void InitCrvId(int crvId);
    void InitItem(const QModelIndex &index);
    void FillParams(Json::Value &object) const;
    bool Validate();
    // The name the editor's pages share for Validate.
    bool ValidateValue() { return Validate(); }
    // The first field the last Validate refused (null when it passed) and its label's text.
    QWidget *GetInvalidField() const { return m_invalidField.data(); }
    QString GetInvalidFieldName() const;

    QString GetPosName() const;
    POS_CONNECTOR GetSelectedConnector() const;
    bool IsModelSupportSerial() const;
    int GetServerId() const { return m_serverId; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetHostEdit() const { return m_host; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvComboBox *GetSourceCmb() const { return m_source; }
    BorvComboBox *GetConnectorCmb() const { return m_connector; }
    BorvComboBox *GetBaudRateCmb() const { return m_baudRate; }
    BorvComboBox *GetDataBitsCmb() const { return m_dataBits; }
    BorvComboBox *GetParityCmb() const { return m_parity; }
    BorvComboBox *GetStopBitsCmb() const { return m_stopBits; }
    BorvComboBox *GetFlowControlCmb() const { return m_flowControl; }
    BorvWrapLabel *GetFootnote() const { return m_footnote; }
    // The box of the last serial-port conflict, while it is open.
    BorvMsgWidget *GetSerialConflictBox() const;

signals:
    void SigCmbConnectorChanged(POS_CONNECTOR Connector);

public slots:
    void SlotUpdateOption();
    void SlotUpdateFlowControlCmb();
    void SlotSourceChanged();

private:
    void InitUi();
    void InitOptions();
    void RetranslateUi();
    void UpdateOptionValue();
    void UpdateFootnoteLabel();
    void ResetFlowControl(bool allEntries);
    QList<BorvComboBox *> SerialBoxes() const;

    BorvElideLabel *m_nameLabel;
    BorvElideLabel *m_sourceLabel;
    BorvElideLabel *m_connectorLabel;
    BorvElideLabel *m_hostLabel;
    BorvElideLabel *m_portLabel;
    BorvElideLabel *m_baudRateLabel;
    BorvElideLabel *m_dataBitsLabel;
    BorvElideLabel *m_parityLabel;
    BorvElideLabel *m_stopBitsLabel;
    BorvElideLabel *m_flowControlLabel;
    BorvLineEdit *m_name;
    BorvComboBox *m_source;
    BorvComboBox *m_connector;
    BorvLineEdit *m_host;
    BorvLineEdit *m_port;
    BorvComboBox *m_baudRate;
    BorvComboBox *m_dataBits;
    BorvComboBox *m_parity;
    BorvComboBox *m_stopBits;
    BorvComboBox *m_flowControl;
    BorvWrapLabel *m_footnote;
    QPointer<BorvMsgWidget> m_serialBox;
    QPointer<QWidget> m_invalidField;

    int m_serverId = 0;
    int m_deviceId = 0;
    bool m_enable = true;
    int m_status = 5;
};
