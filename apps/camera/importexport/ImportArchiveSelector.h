#pragma once
// The first page of the camera import wizard: the shared folder and, in it, the camera
// configuration file to import from. The folder list loads once per wizard (the folder named
// "public" is preselected); every change of folder empties and disables the file list and asks
// the server for the folder's files. Validation puts the chosen values into the fields
// "shareName" and "archiveName". Every reply unmasks the wizard. GUI thread only.

#include <QSharedPointer>

#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class Destructible;
namespace Json {
class Value;
}

class ImportArchiveSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ImportArchiveSelector(QWidget *parent = nullptr);
    ~ImportArchiveSelector() override;

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    void LoadShareFolder();
    void ShareFolderCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void ArchiveCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

    BorvComboBox *GetShareCombo() const { return m_share; }
    BorvComboBox *GetArchiveCombo() const { return m_archive; }

public slots:
    void SlotQueryArchive();

private:
    void Send(const char *api, const char *method, const Json::Value &params,
              void (ImportArchiveSelector::*member)(bool, const Json::Value &, const Json::Value &,
                                                    QSharedPointer<Destructible>));

    BorvComboBox *m_share = nullptr;
    BorvComboBox *m_archive = nullptr;
    int m_reqId = -1;
    bool m_loaded = false;
};
