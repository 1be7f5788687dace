#pragma once
// The first page of the camera export wizard: the name of the configuration file and its
// destination folder. The folder list loads once per wizard ("public" preselected, the last one
// when several match). Next checks the name with the server first (the page answers pending): a
// name already used asks whether to overwrite; Yes, or no conflict, moves the wizard on. Every
// reply unmasks the wizard. GUI thread only.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class BorvLineEdit;
class Destructible;

class ExportFolderSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ExportFolderSelector(QWidget *parent = nullptr);
    ~ExportFolderSelector() override;

    int NextId() override { return 1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    void LoadShareFolder();
    void CheckName();
    // The share list entry of the current destination item (null when none).
    Json::Value GetSelectFolderData() const;
    QString GetName() const;

    void ShareFolderCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void CheckNameCallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetFolderCombo() const { return m_folder; }

public slots:
    void SlotNext();

private:
    void Abort();

    BorvLineEdit *m_name = nullptr;
    BorvComboBox *m_folder = nullptr;
    Json::Value m_shareList;
    int m_reqId = -1;
    bool m_loaded = false;
};
