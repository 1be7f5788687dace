#pragma once
// The form that identifies one decoder device, on the add wizard's information page and the
// device editor's information tab: its name (unique among the server's devices, 32 characters at
// most), its IPv4 address (unique too; its search button opens the network search, whose pick
// fills the form), its model (LMX300 or LMX100) and a connection test ("BORV.Vantory.Lumenbox.
// Search" "SearchIP") with its indicator, over a footnote on firmware compatibility.
//
// Behind the fields it keeps the device's hidden fields (an LMX_INFO): what the search pick or a
// successful test learned of the device (MAC address, firmware, channels, capability bits,
// network settings, lock), and in the editor the device's id and firmware. A failed test says so
// and changes nothing; a new test aborts the one in flight, and so does the form's destruction.
// A refused field names its reason in the window's status line (a taken name, a device already
// added); a field a refusal marked is checked again when a search pick fills it.
// In the editor (InitData) the address row is hidden, the model is fixed and the fields as filled
// are the baseline of IsDirty. The controller may go first: requests then go to server 0 and
// nothing counts as taken. GUI thread only.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/lumenbox/LumenboxReader.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvComboBox;
class BorvLineEdit;
class BorvMsgWidget;
class BorvSyncingWidget;
class BorvWrapLabel;
class Destructible;
class LmxIpValidator;
class LmxNameValidator;
class LumenboxController;

class LumenboxInfoForm : public QWidget, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    LumenboxInfoForm(QWidget *parent, LumenboxController *controller);
    ~LumenboxInfoForm() override;

    // Editor mode, from a row of the device list (LMX_ITEM_ROLE roles).
    void InitData(const QPersistentModelIndex &index);
    // Sets "name", "ip", "platform", "lmxId", "mac", "version", and "maxch" and "capFlags" as
    // decimal texts, on out.
    void GetJsonData(Json::Value &out);
    // The hidden fields, "ip" and "platform" taken from the fields first.
    const LMX_INFO &GetHiddenFields();
    QString GetName() const;
    void CommitChange() override;
    bool IsLocked() override;

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvComboBox *GetModelCombo() const { return m_model; }
    BorvButton *GetSearchButton() const { return m_searchBtn; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    BorvSyncingWidget *GetTestIndicator() const { return m_indicator; }
    int GetTestRequest() const { return m_testReq; }
    // The message box of the last failed test, while it is open.
    BorvMsgWidget *GetLastMessage() const;

    // The test reply as its callback takes it (public for the tests).
    void TakeTestReply(bool ok, const Json::Value &data);

public slots:
    void SlotFillLmxInfo(const LMX_INFO &InfoLmx);
    void SlotLmxSearch();
    void SlotTestConnect();

private:
    void InitUi();
    void InitHiddenFields();
    void SelectModel(const QString &model);
    // Validates a field and keeps its refusal's words for the status line ("InvalidText").
    static bool CheckField(BorvLineEdit *field);
    int CrvId() const;
    void TestCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    QPointer<LumenboxController> m_controller;
    int m_testReq = 0;
    LMX_INFO m_hidden;
    BorvWrapLabel *m_ipLabel = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvButton *m_searchBtn = nullptr;
    BorvComboBox *m_model = nullptr;
    BorvButton *m_testBtn = nullptr;
    BorvSyncingWidget *m_indicator = nullptr;
    LmxNameValidator *m_nameValidator = nullptr;
    LmxIpValidator *m_ipValidator = nullptr;
    QPointer<BorvMsgWidget> m_message;
};
