#pragma once
// The first page of the recording export wizard: the archive's name, its source (the signed-in
// server, a recording server or an archiving task) and where it goes (a destination server on a
// central-management host, and a shared folder of that server).
//
// Contract: the shared folders load on the page's first display and after each accepted change
// of the destination server ("BORV.Vantory.Share" "List" to that server; "public" preselected).
// A source or destination server that is not in normal state is refused with a message whose OK
// returns the field to its last accepted choice. Next publishes the wizard fields srcCrvId,
// srcArchId and dstCrvId, and, when name, destination and folder are valid, checks the name with
// the server first (pending): no access stops, a name in use may be overwritten after a
// question, a name taken otherwise stops; each name check decides the overwrite flag again.
// Every reply unmasks the page; a new request aborts the page's request in flight. GUI thread
// only.

#include <QSharedPointer>

#include <json/json.h>

#include "strings/StrTable.h"
#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class BorvLineEdit;
class BorvSrcComboBox;
class BorvSrcInfo;
class Destructible;
class QGridLayout;
class QLabel;

class ExportDestPage : public BorvWizardPage
{
    Q_OBJECT
public:
    // The string ids of the form's row labels, rows 0 to 5.
    static const StrTable::StringID m_LabelStringIds[6];

    explicit ExportDestPage(QWidget *parent = nullptr);
    ~ExportDestPage() override;

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    void FillSubmitInfo(Json::Value &params) const;
    int GetSrcCrvId() const;
    int GetSrcArchId() const;
    QString GetSrcArchName() const;
    // The share record of the chosen folder (null when none).
    Json::Value GetSelectedShare() const;
    bool IsOverwrite() const { return m_overwrite; }

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvSrcComboBox *GetSrcCombo() const { return m_src; }
    BorvComboBox *GetDstCombo() const { return m_dstServer; }
    BorvComboBox *GetShareCombo() const { return m_share; }
    QWidget *GetRowLabel(int row) const;
    int GetPendingReqId() const { return m_reqId; }

    void ExistFolderCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void CheckNameCallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

public slots:
    void SlotNext();
    void SlotCheckSrcValid();
    void SlotCheckDstValid(const QString &strServName);
    void SlotLoadDestFolder();

private:
    void InitUi();
    void InitFormLayout();
    void FillServerInfo();
    void CheckName();
    void Abort();
    BorvSrcInfo CurrentSource() const;
    // The message of a server that is not reachable; OK runs revert.
    void ShowServerFailed(const QString &name, void (ExportDestPage::*revert)());
    void RevertSource();
    void RevertDestination();

    BorvLineEdit *m_name = nullptr;
    BorvSrcComboBox *m_src = nullptr;
    BorvComboBox *m_dstServer = nullptr;
    BorvComboBox *m_share = nullptr;
    QWidget *m_form = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QLabel *> m_labels;
    Json::Value m_shareList;
    bool m_foldersLoaded = false;
    bool m_overwrite = false;
    int m_reqId = 0;
};
