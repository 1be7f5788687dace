#pragma once
// The remote storage wizard's page for a remote folder the server has already mounted: the
// server (on a central-management host only), the mounted folders of that server by mount point
// (at most 200 characters, else the folder cannot be chosen) and the chosen folder's source.

#include <QList>
#include <QPointer>

#include <json/forwards.h>

#include "apps/recording/storage/FolderSetting.h"
#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class QLabel;
class RecStorageController;

class RecSelectMountedPage : public BorvWizardPage
{
    Q_OBJECT
public:
    static constexpr int kMaxMountPoint = 200;

    explicit RecSelectMountedPage(RecStorageController *controller, QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    FolderSetting GetSaveParams(Json::Value &params) const;
    BorvComboBox *GetSourceCombo() const { return m_source; }
    BorvComboBox *GetFolderCombo() const { return m_folder; }
    QLabel *GetRemoteLabel() const { return m_remote; }

public slots:
    void SlotSourceChanged();
    void SlotFolderChanged();
    void SlotSetComboBox(QList<FolderSetting> FolderList);

private:
    QPointer<RecStorageController> m_controller;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_folder = nullptr;
    QLabel *m_remote = nullptr;
    QString m_defaultError;
};
