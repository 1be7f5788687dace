#pragma once
// The stream profile panels' commands (journal source "Command/CmdStmProfile"): one panel per
// stream number 1 to 6 (editor 28 the panel; 29 resolution, 30 frame rate, 31 bit-rate control,
// 32 quality, 33 bit-rate list as BorvComboBox; 34 bit-rate entry, 35 maximum and 36 average
// bit rate as BorvLineEdit; each reached with the stream number as its one option). The active
// streams are those the three profile boxes (editors 25 to 27, filled by the stream setup
// commands earlier in the run) have current.
//
// Clear empties the panels of all six streams; Load fills each active panel with the rule
// engine's lists and bit-rate range; Select makes the current choices, from the rule engine's
// selection of each active stream (data source 0) or from the saved camera's streams (data
// source 1, saved values the lists lack appended); Enable enables the choices that have items;
// Show shows the active panels and, in each, the bit-rate fields of its bit-rate control.
//
//   editor.AddCommand(new CmdStmProfileClear);
//   editor.AddCommand(new CmdStmProfileLoad);
//   editor.AddCommand(new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO));
//   editor.AddCommand(new CmdStmProfileEnable);
//   editor.AddCommand(new CmdStmProfileShow);
//
// The panels change with their signals blocked; Select posts the maximum bit rate's
// editingFinished so that the page handles it after the run. GUI thread only.

#include <QSet>

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;
class BorvLineEdit;

class CmdStmProfileBase : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdStmProfileBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                      CAMERA_EDIT_COMMAND_WRITE_PRIORITY write);

    // The editor's field cast to the class; null when missing, of another class or without an
    // editor.
    BorvComboBox *GetComboBox(CAMERA_EDITOR_IDX index, QList<QVariant> args);
    BorvLineEdit *GetLineEdit(CAMERA_EDITOR_IDX index, QList<QVariant> args);
    void SetVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args);

    BorvComboBox *GetStmReso(int stmNo) { return GetComboBox(CAMERA_EDITOR_STM_RESOLUTION, {stmNo}); }
    BorvComboBox *GetStmFps(int stmNo) { return GetComboBox(CAMERA_EDITOR_STM_FPS, {stmNo}); }
    BorvComboBox *GetStmBitRate(int stmNo) { return GetComboBox(CAMERA_EDITOR_STM_BITRATE_CTRL, {stmNo}); }
    BorvComboBox *GetStmQuality(int stmNo) { return GetComboBox(CAMERA_EDITOR_STM_QUALITY, {stmNo}); }
    BorvComboBox *GetStmCbrList(int stmNo) { return GetComboBox(CAMERA_EDITOR_STM_BITRATE_LIST, {stmNo}); }
    BorvLineEdit *GetStmCbrRange(int stmNo) { return GetLineEdit(CAMERA_EDITOR_STM_BITRATE, {stmNo}); }
    BorvLineEdit *GetStmMaxBitrate(int stmNo) { return GetLineEdit(CAMERA_EDITOR_STM_MAX_BITRATE, {stmNo}); }
    BorvLineEdit *GetStmAverageBitrate(int stmNo)
    {
        return GetLineEdit(CAMERA_EDITOR_STM_AVG_BITRATE, {stmNo});
    }
    void ShowEditor(CAMERA_EDITOR_IDX index, int stmNo) { SetVisible(index, true, {stmNo}); }
    void HideEditor(CAMERA_EDITOR_IDX index, int stmNo) { SetVisible(index, false, {stmNo}); }

    // The stream numbers whose digits occur in the current text of a profile box (25 to 27);
    // empty when the editor or a box is missing.
    QSet<int> GetActiveStmNo();
    QSet<int> GetShownStmNo();

private:
    QSet<int> ActiveStreams();
};

class CmdStmProfileClear : public CmdStmProfileBase
{
    Q_OBJECT
public:
    CmdStmProfileClear();
    void Execute() override;
};

class CmdStmProfileLoad : public CmdStmProfileBase
{
    Q_OBJECT
public:
    CmdStmProfileLoad();
    void Execute() override;
};

class CmdStmProfileSelect : public CmdStmProfileBase
{
    Q_OBJECT
public:
    explicit CmdStmProfileSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

    // Select the quality (appended first when missing and asked to), the listed bit rate, or
    // the bit rate typed into the range entry; a value not found is logged.
    static void SelectVbr(BorvComboBox *box, const QString &quality, const bool &addIfMissing);
    static void SelectCbrList(BorvComboBox *box, const QString &bitrate, const bool &addIfMissing);
    static void SelectCbrRange(BorvLineEdit *edit, const QString &bitrate);

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdStmProfileEnable : public CmdStmProfileBase
{
    Q_OBJECT
public:
    CmdStmProfileEnable();
    void Execute() override;
};

class CmdStmProfileShow : public CmdStmProfileBase
{
    Q_OBJECT
public:
    CmdStmProfileShow();
    void Execute() override;
    void HideBitrateOptions(int stmNo);
};
