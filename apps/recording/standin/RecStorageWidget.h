#pragma once
// STAND-IN: the recording app's storage tab, until the storage tab of recording storage and
// mounts is built; that tab replaces this file, keeping this name, constructor and signals,
// and removes the interim controls below.
//
// INTERIM: so that the storage windows run in the signed-in client, the page owns the storage
// controller, loads its folder list when first shown, offers the folders in a choice (the first
// one chosen) and one button per window or operation on the chosen folder: Add (the add-storage
// wizard), Edit (the folder editor, local folders), Delete (the usage check, then the delete box
// when nothing uses the folder, else why not), Reconnect (remote folders), Mount, Unmount and
// Export key (encrypted folders, by their state). The app window is masked while the list loads
// and while a usage check runs. GUI thread only.

#include "apps/recording/standin/RecTabStandIn.h"
#include "apps/recording/storage/RecStorageController.h"

class BorvBaseButton;
class BorvComboBox;
class QLabel;

class RecStorageWidget : public RecTabStandIn
{
    Q_OBJECT
public:
    enum Action : int
    {
        ACTION_ADD = 0,
        ACTION_EDIT,
        ACTION_DELETE,
        ACTION_RECONNECT,
        ACTION_MOUNT,
        ACTION_UNMOUNT,
        ACTION_EXPORT_KEY,
        ACTION_COUNT,
    };

    explicit RecStorageWidget(QWidget *parent);

    RecStorageController *GetController() const { return m_controller; }
    BorvComboBox *GetFolderCombo() const { return m_folders; }
    BorvBaseButton *GetButton(Action action) const { return m_buttons[action]; }
    // The chosen folder's record (a default record without folders).
    FolderSetting CurrentFolder() const;
    // The text the page shows for a usage check's outcome (empty for none and for a failure).
    static QString UsageText(FOLDER_USAGE usage, int count);

signals:
    void SigBlockAll();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Rebuild();
    void UpdateButtons();
    void Act(Action action);
    void SlotFolderUsage(FOLDER_USAGE usage, int count);

    RecStorageController *m_controller = nullptr;
    BorvComboBox *m_folders = nullptr;
    QLabel *m_state = nullptr;
    BorvBaseButton *m_buttons[ACTION_COUNT] = {};
    bool m_loaded = false;
    int m_usageShareId = -1;
};
