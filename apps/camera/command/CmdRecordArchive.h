#pragma once
// The "Recording Archives" section of the recording page (journal source
// "Command/CmdRecordArchive"): the archive folder name (editor 42) and file name prefix (43) with
// their customize switches (44, 45), the recording share folder (46, item data the share path)
// with its path (47), and the two rotation limits, keep N days (48, 49) and limit the folder size
// (50, 51). Clear empties them (the rotation rows kept while a saved camera's editor re-reads the
// model's defaults); Select fills them from the model's defaults (the camera name as folder and
// prefix, 30 days unchecked and 10 GB checked outside a saved camera's editor) or from the saved
// camera (folder and prefix committed, so that Revert brings them back), lists the shares "wardex"
// first and then by folder name, and afterwards lets the page react to the share and size through
// queued signals; Enable enables the day and size entries by their switches; Show hides the
// folder and prefix rows in batch add. CmdRecordFolderEnable and CmdRecordPrefixEnable enable
// the folder and prefix entries by their switches and show "Same as the camera's name" while
// disabled, the camera name or (for a saved custom value) the saved value while enabled.
//
//   editor.AddCommand(new CmdRecordArchiveClear);
//   editor.AddCommand(new CmdRecordArchiveSelect);
//
// The data source and the editor kind come from the run's parameters. Every command checks the
// editor and its fields first (the unlisted 44 to 47 too: a missing one aborts like a listed one)
// and changes the fields with their signals blocked. GUI thread only.

#include <QString>

#include <tuple>

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class ShareFolderInfo;

// (folder name, display text, share path): "wardex" before every other name, the others by
// QString comparison (case-sensitive).
bool ShareFolderCompareByName(const std::tuple<QString, QString, QString> &a,
                              const std::tuple<QString, QString, QString> &b);

class CmdRecordArchiveClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordArchiveClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdRecordArchiveSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordArchiveSelect();
    void Execute(const CamEditCmdParams &params) override;
    // One item per share of info (null: none), in ShareFolderCompareByName order, without
    // clearing the box.
    void AddShareFolderItems(ShareFolderInfo *info);

private:
    void SelectFromCapInfo(const CamEditCmdParams &params);
    void SelectFromCamInfo();

    AbstractCameraEdit *m_edit = nullptr;
    BorvLineEdit *m_folder = nullptr;
    BorvLineEdit *m_prefix = nullptr;
    BorvCheckBox *m_daysEnable = nullptr;
    BorvLineEdit *m_days = nullptr;
    BorvCheckBox *m_sizeEnable = nullptr;
    BorvLineEdit *m_size = nullptr;
    BorvCheckBox *m_folderEnable = nullptr;
    BorvCheckBox *m_prefixEnable = nullptr;
    BorvComboBox *m_share = nullptr;
    BorvElideLabel *m_sharePath = nullptr;
};

class CmdRecordArchiveEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordArchiveEnable();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdRecordArchiveShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordArchiveShow();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdRecordFolderEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordFolderEnable();
    void Execute(const CamEditCmdParams &params) override;

private:
    void EnableFromCapInfo();
    void EnableFromCamInfo();

    BorvLineEdit *m_name = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvLineEdit *m_field = nullptr;
};

class CmdRecordPrefixEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordPrefixEnable();
    void Execute(const CamEditCmdParams &params) override;

private:
    void EnableFromCapInfo();
    void EnableFromCamInfo();

    BorvLineEdit *m_name = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvLineEdit *m_field = nullptr;
};
