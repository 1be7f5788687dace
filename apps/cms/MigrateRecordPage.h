#pragma once
// The last page of the camera migration wizard: where the destination keeps new recordings (its
// recording storages, loaded from it on every forward visit) and what happens to the old ones
// (kept, deleted, or moved with the camera), with the tip of the chosen way. The wizard is masked
// while the storages load; when they cannot be read the mask comes off and the page says so
// instead of the tip, and the storage choice stays empty. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvButtonGroup;
class BorvComboBox;
class BorvFieldSet;
class BorvInfoIcon;
class BorvRadioButton;
class BorvWrapLabel;
class ShareFolderInfo;

class MigrateRecordPage : public BorvWizardPage
{
    Q_OBJECT
public:
    enum OLD_RECORDING_BUTTON : int
    {
        BTN_RESERVE = 1,
        BTN_DELETE = 2,
        BTN_MIGRATE = 3,
    };

    explicit MigrateRecordPage(QWidget *parent);

    int NextId() override { return -1; }
    void InitializePage() override;

    // 0 keep, 1 delete, 2 move; -1 with no button checked.
    int GetDelMode() const;
    int GetCheckedButtonId() const;
    // The chosen storage's share path; empty when the list is empty.
    QString GetSharedPath() const;
    static int DelModeOf(int buttonId);
    static QString TipTextOf(int buttonId);

    // The parts, for the tests and the gallery.
    BorvButtonGroup *GetButtonGroup() const { return m_group; }
    BorvComboBox *GetStorageChoice() const { return m_storage; }
    BorvWrapLabel *GetTipLabel() const { return m_tip; }
    ShareFolderInfo *GetShareFolderInfo() const { return m_shares; }
    bool IsStorageFailed() const { return m_storageFailed; }

public slots:
    void SlotUpdateShareFolder();
    void SlotShareFolderFailed();
    void SlotUpdateTipText(int ClickedBtnId);
    void SlotUpdateTipVisible();

private:
    ShareFolderInfo *m_shares = nullptr;
    BorvButtonGroup *m_group = nullptr;
    BorvComboBox *m_storage = nullptr;
    BorvFieldSet *m_newSet = nullptr;
    BorvFieldSet *m_oldSet = nullptr;
    BorvInfoIcon *m_infoIcon = nullptr;
    BorvWrapLabel *m_tip = nullptr;
    bool m_storageFailed = false;
};
