#pragma once
// The "Recording Mount Wizard" window: a source (the signed-in server, and on a
// central-management host its recording servers that are not slaves), a shared folder of it
// ("public" chosen when there is one), and the archives in that folder to mount, checked in a
// table. OK checks the choice (a folder, at least one archive, none already mounted, at most
// 100 mounts in all), asks a recording server whose file service is off whether to turn it on,
// and hands the checked archives, in the server's order, to the controller's SaveMountRec.
// Success closes the window; failure (whose error the controller shows) keeps it open.
// Deleted when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "webapi/BorvWebApiStore.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvHintPanel;
class BorvMultiSelectTable;
class QStandardItemModel;
class RecMountController;

class RecMountAddWidget : public BorvWindow
{
    Q_OBJECT
public:
    // Why Validate refused, for its callers and tests.
    enum VALIDATE_RESULT : int
    {
        VALIDATE_OK = 0,
        VALIDATE_NO_FOLDER = 1,
        VALIDATE_NONE_CHECKED = 2,
        VALIDATE_ALREADY_MOUNTED = 3,
        VALIDATE_TOO_MANY = 4,
    };
    // The archives to mount: the checked rows' records in the given order, each with "checked";
    // result is set to NONE_CHECKED or ALREADY_MOUNTED when it is null.
    static Json::Value SelectArchives(const QList<Json::Value> &checked,
                                      const std::function<bool(const QString &)> &mounted,
                                      VALIDATE_RESULT &result);

    explicit RecMountAddWidget(RecMountController *controller);
    ~RecMountAddWidget() override;

    BorvComboBox *GetSourceCombo() const { return m_source; }
    BorvComboBox *GetShareCombo() const { return m_share; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    BorvHintPanel *GetHint() const { return m_hint; }
    int GetSelectedCrvId() const;
    QString GetSelectedShare() const;
    const Json::Value &GetSelected() const { return m_selected; }
    // Checks or unchecks the archive of a row (model order).
    void SetChecked(int row, bool checked);
    VALIDATE_RESULT Validate();

public slots:
    void SlotSourceCmbChange(const QString &strServName);
    void SlotShareCmbChange();
    void SlotShareListDone(const BorvWebApiStore *store, const RecordPtrList &Records);
    void SlotBackEnumDone(const BorvWebApiStore *store, const RecordPtrList &Records);
    void SlotOk();
    void SlotSubmit();
    void SlotAddDone(bool blSuccess);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillServerInfo();
    void AddRow(const Json::Value &record);
    Json::Value GetAvailableSelectedRec(VALIDATE_RESULT &result);
    void CheckSamBaService();
    void CheckSamBaCallBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void SetMask(WIDGET_STATUS_ID id);
    void ClearMask();

    QPointer<RecMountController> m_controller;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_share = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QSharedPointer<BorvWebApiStore> m_shareStore;
    QSharedPointer<BorvWebApiStore> m_backupStore;
    int m_sambaReqId = 0;
    int m_committedSource = 0;
    Json::Value m_selected;
    // The archive records of the rows (a row's first cell holds its index here).
    QList<Json::Value> m_records;
    bool m_shown = false;
};
