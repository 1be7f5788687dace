#pragma once
// The label button of a recording list ("Label"; "Mark" with the comment section of the
// analytics history): a drop-down menu of the labels the server defines for the list's event
// type, ticked for those the selected recording carries. "Apply" saves the ticks on the
// recording, "Create" makes a custom label and applies it, "Manage Labels" opens the label
// management window; with the comment section, "Description" adds, edits or deletes the
// recording's comment.
//
// Contract: the label settings load at construction and after every SigReloadSetting; each load
// emits SigLabelSettingChanged and makes the next UpdateFromRecording re-read its row. Closing
// the menu drops ticks not applied. SigMask(true) before a save is followed by SigUnmask() from
// its reply. A label-settings save that deletes custom labels asks the server to strip them from
// the recordings ("DeleteLabel") only after the save succeeded. Replies arriving after the button
// is gone are dropped. GUI thread only.
//
// The menu's rows are made with the menu, when it first opens or a row getter is first called;
// until then the button keeps what they would show (the labels and flags of the last fill, the
// last status update), and they are made showing it.

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include "apps/recording/RecLabel.h"
#include "apps/recording/RecUtils.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvMenuSeparator;
class BorvRightMenuButton;
class Destructible;
class LabelChkButton;
class QPushButton;

class BorvRecRemarkButton : public BorvMenuButton, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kCheckButtons = 15;
    // The server id before any row is read: no server has it, so the next row is always read.
    static constexpr int kNoServerRead = -2;

    BorvRecRemarkButton(QWidget *parent, REC_EVENT_TYPE eventType, bool withComment);

    // Reads the row's recording (RecUtils' item roles: the id, the server id from the play server's
    // role for recordings and from the recording server's role otherwise, the archive id, both
    // label sets and the remark).
    void UpdateFromRecording(const QModelIndex &index);
    void Revert() override;
    void CommitChange() override;
    void RetranslateUi();

    // The flags to save for a category: the stored flags with the bits of every shown button of
    // that category set or cleared by its tick.
    static int GetBtnCheckedFlag(QList<LabelChkButton *> &buttons, int flags, int categ);

    const QList<RecLabel> &GetLabels() const { return m_labels; }
    // The rows (each getter makes the menu and its rows when not made yet).
    const QList<LabelChkButton *> &GetCheckButtons() const;
    QPushButton *GetApplyButton() const;
    QPushButton *GetCreateButton() const;
    QPushButton *GetManageButton() const;
    QPushButton *GetCommentEditButton() const;
    QPushButton *GetCommentDeleteButton() const;
    BorvMenuSeparator *GetSeparator() const;
    int GetRecordingId() const { return m_recId; }
    int GetServerId() const { return m_serverId; }
    int GetSystemFlags() const { return m_systemFlags; }
    int GetCustomFlags() const { return m_customFlags; }
    QString GetComment() const { return m_comment; }
    const RecLabel &GetPendingLabel() const { return m_pendingLabel; }
    static const RecLabel &EmptyLabel();

signals:
    void SigReloadSetting();
    void SigLabelSettingChanged(QList<RecLabel> Labels);
    void SigRecordTagChanged(Json::Value Params);
    void SigMask(bool blShowLoading);
    void SigUnmask();

public slots:
    void SlotLoadSetting();
    void SlotSaveSetting(const QList<RecLabel> &NewLabelData, int DeletedLabelFlag);
    void SlotSaveRecordTag(const QString &strNewComment);
    void SlotOpenCommentEditWindow();
    void SlotAddLabel();
    void SlotApplyLabelAfterAddLabel();
    void SlotOpenLabelManagementWindow();
    void SlotUpdateLabelFuncBtnVisible();
    // Saves a label as "Create" does once its edit window saved it.
    void SlotCreateLabel(const RecLabel &label);

public:
    void SlotLoadSettingBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                             QSharedPointer<Destructible> DestructiblePtr);
    void SlotSaveSettingBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                             QSharedPointer<Destructible> DestructiblePtr);
    void SlotSaveRecordTagBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                               QSharedPointer<Destructible> DestructiblePtr);
    void SlotDeleteLabelBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                             QSharedPointer<Destructible> DestructiblePtr);

private:
    void MakeRows();
    void UpdateLabelBtnList();
    void FillLabelRows(const QList<RecLabel> &labels, int systemFlags, int customFlags);
    void UpdateBtnStatus();
    void ApplyStatus();
    void ShowFuncRows(bool dirty, bool hasLabels);
    int Send(const char *method, const Json::Value &params,
             void (BorvRecRemarkButton::*back)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>));
    void ShowError(const Json::Value &reply);

    int m_recId = 0;
    int m_serverId = kNoServerRead;
    int m_archId = 0;
    int m_systemFlags = 0;
    int m_customFlags = 0;
    QString m_comment;
    REC_EVENT_TYPE m_eventType;
    QList<RecLabel> m_labels;
    RecLabel m_pendingLabel;
    bool m_withComment = false;
    // What the rows show, kept while they are not made.
    struct RowState
    {
        QList<RecLabel> labels;
        int systemFlags = 0;
        int customFlags = 0;
        bool selected = false;
        bool createAllowed = false;
        QString comment;
        bool hasLabels = false;
    };
    RowState m_rows;
    BorvRightMenuButton *m_labelMenuBtn = nullptr;
    BorvRightMenuButton *m_descMenuBtn = nullptr;
    QList<LabelChkButton *> m_checkButtons;
    BorvMenuSeparator *m_separator = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_manage = nullptr;
    QPushButton *m_commentEdit = nullptr;
    QPushButton *m_commentDelete = nullptr;
};
