#pragma once
// The information form of a recording folder: name, description, server (when a
// central-management host creates one), volume, recording-size limit and visibility. It serves
// the add-storage wizard (STORAGE_INFO_FORM_CREATE, an empty record) and the folder editor
// (STORAGE_INFO_FORM_EDIT, the folder's record).
//
// Contract:
// - Nothing is loaded until the first show, which fills the server choice and asks the
//   controller for the chosen server's volumes (SigStartLoad). Each volume list that arrives
//   (also an empty one after a failure) rebuilds the volume choice, in edit mode puts the
//   record into the fields and commits them, sets the limit's range and the names the folder
//   may not take (the server's other recording folders, case-folded), then SigClearMask. Each
//   change of server loads again. The form keeps following the controller's volume lists.
// - The limit may be set only on a Btrfs volume, from 1 to the volume's size in whole GiB, and
//   only while its check box is on; its number is not checked otherwise but is exported as it
//   stands.
// - Validate() checks the fields (each shows its own reason) and needs a volume; a name in use
//   is refused with "This name has been used. Please enter another one." by the wizard's Next
//   and the editor's Save, which give the name field the focus. Export writes
//   the request members of the mode (create: "crvId" of the server chosen, "volume",
//   "actFromHost"; edit: the record's "crvId" and "shareId"; both: "shareName", "description",
//   "blRecLimit", "recLimitGB" as text, "blHideShare").
// The revertable group holds, in order: name, description, server, volume, limit check box,
// limit number, hide check box. GUI thread only.

#include <QList>
#include <QWidget>

#include <json/forwards.h>

#include "apps/recording/storage/FolderSetting.h"
#include "apps/recording/storage/VolumnInfo.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
class QGridLayout;
class QLabel;
class RecStorageController;

enum STORAGE_INFO_FORM_TYPE : int
{
    STORAGE_INFO_FORM_CREATE = 0,
    STORAGE_INFO_FORM_EDIT = 1,
};

class StorageInfoForm : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    StorageInfoForm(STORAGE_INFO_FORM_TYPE type, const FolderSetting &folder, QWidget *parent,
                    RecStorageController *controller);

    // "Volume <n> (Available: <free> GB)" of a volume.
    static QString VolumeText(const VolumnInfo &volume);

    bool Validate();
    // After a Validate: the name is refused because another folder of the server has it.
    bool IsNameInUse() const;
    FolderSetting GenFolderSetting() const;
    void Export(Json::Value &params) const;
    // The chosen volume's path.
    QString GetSharePath() const;
    STORAGE_INFO_FORM_TYPE GetFormType() const { return m_type; }
    bool IsPrepared() const { return m_prepared; }

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    BorvComboBox *GetSourceCombo() const { return m_source; }
    BorvComboBox *GetVolumeCombo() const { return m_volume; }
    QWidget *GetLimitBox() const { return m_limitBox; }
    BorvCheckBox *GetLimitCheck() const { return m_limitCheck; }
    BorvLineEdit *GetLimitEdit() const { return m_limitNumber; }
    BorvCheckBox *GetHideCheck() const { return m_hide; }
    QLabel *GetSourceLabel() const { return m_sourceLabel; }

signals:
    void SigStartLoad();
    void SigClearMask();

public slots:
    void SlotUpdateForm(QList<VolumnInfo> VolumnList);
    void SlotSourceChanged();
    void SlotUpdateRecLimitMax();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void SetupRevertableGroup();
    void InitSignal();
    void PrepareForm();
    void SetConfig();
    int CurrentServer() const;

    STORAGE_INFO_FORM_TYPE m_type;
    FolderSetting m_folder;
    RecStorageController *m_controller;
    QList<VolumnInfo> m_volumes;
    bool m_prepared = false;

    QGridLayout *m_grid = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    QLabel *m_sourceLabel = nullptr;
    BorvComboBox *m_source = nullptr;
    BorvComboBox *m_volume = nullptr;
    QWidget *m_limitBox = nullptr;
    BorvCheckBox *m_limitCheck = nullptr;
    BorvLineEdit *m_limitNumber = nullptr;
    BorvInfoIcon *m_limitInfo = nullptr;
    BorvCheckBox *m_hide = nullptr;
};
