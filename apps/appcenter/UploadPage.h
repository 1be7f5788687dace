#pragma once
// The first page of the manual installation wizard: the operator chooses an add-on package on
// the local disk ("Browse"), and Next uploads it to the wizard's server and asks what it is.
// Next runs in stages: 0 idle, 1 uploading, 2 asking for the package information, 3 checking
// the answer; the wizard is masked from 1 to 3, and every attempt (or failure) ends at 0, so a
// new Next uploads again. The answer's "version", "maintainer", "filePath" and "service" (or
// the server's failure text as "error_msg") replace every wizard field; the page moves on when
// one of the first three is a non-empty text, else it names the failure. Next without a file
// refuses the file field and names it. The chosen file is the page's change (Close asks).
// GUI thread.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class BorvFileButton;
class Destructible;
class BorvLineEdit;
class ManualInstWizard;

class UploadPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit UploadPage(ManualInstWizard *wizard);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;
    void CommitEntry() override {}
    bool HoldsChange() override { return !m_path.isEmpty(); }

    void UploadPatch(const QString &path);
    void GetPkgInfo(const Json::Value &pkgInfo);
    // The wizard fields a package-information reply gives (every field named, empty or 0 when
    // the reply lacks it; "error_msg" only for a failure with a server text).
    static QVariantMap FieldsOfPkgInfo(bool success, const Json::Value &data);

    int GetStage() const { return m_stage; }
    QString GetPath() const { return m_path; }
    BorvLineEdit *GetFileEdit() const { return m_fileEdit; }
    BorvFileButton *GetBrowseButton() const { return m_browse; }

public slots:
    void SlotFileSelected(QString strName);

private:
    void UploadPatchBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void GetPkgInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    ManualInstWizard *m_wizard;
    BorvLineEdit *m_fileEdit = nullptr;
    BorvFileButton *m_browse = nullptr;
    QString m_path;
    int m_stage = 0;
};
