#pragma once
// The add-storage wizard's page for an existing shared folder: the server (shown when a
// central-management host adds the folder) and its shared folders that may become recording
// folders, asked of the controller when the page is first shown and whenever the server
// changes (the wizard is masked meanwhile). An empty list shows "No available folders" in the
// error look, and the page cannot be finished without a folder. GUI thread only.

#include <QList>

#include "apps/recording/storage/FolderSetting.h"
#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class QGridLayout;
class QLabel;
class RecStorageController;

class FolderSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    // The grid of the storage wizards' information pages: three columns (label, field, room)
    // at 169 : 365 : 190, spacing 4, rows at the top.
    static QGridLayout *InformationGrid(QWidget *content, int topMargin);

    FolderSelectPage(RecStorageController *controller, QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    // The candidate chosen, or an empty record.
    FolderSetting GetFolderSetting() const;

    BorvComboBox *GetSourceCombo() const { return m_source; }
    BorvComboBox *GetFolderCombo() const { return m_folder; }
    QLabel *GetHint() const { return m_hint; }

public slots:
    void SlotSetSource();
    void SlotSetComboBox(QList<FolderSetting> FolderList);

protected:
    void showEvent(QShowEvent *event) override;

private:
    RecStorageController *m_controller;
    QLabel *m_hint = nullptr;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_folder = nullptr;
    QList<FolderSetting> m_candidates;
    bool m_shown = false;
};
