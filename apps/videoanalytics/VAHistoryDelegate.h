#pragma once
// The painter of detection result rows: the recording list's card row with the result's own
// pieces. The thumbnail is the result's snapshot, else the analytics placeholder on the
// thumbnail background (its tip says when there is no recording to play); the title is the
// task's name ("Gate (Deleted)" for a deleted task) with "Locked" or else "Triggering" after it;
// at the title's right the duration ("--:--:--" when the result has none) and, for a playable
// result, " (N MB)" in whole megabytes; at the description's right the analyze type, its full
// name as the tip when cut. Everything comes from the roles VAUtils::SetRecItemData fills: 1
// thumbnail, 288 playable, 336 task name, 337/338 start and stop (UTC seconds), 340 recording,
// 341 locked, 344 bytes, 348 analyze type, 350 task deleted. Result rows carry no recording
// mode, so no status badge is drawn; a result still being closed (role 343) shows the loading
// frame (FlipLoadingImg steps it). GUI thread only.

#include "apps/recording/RecListDelegate.h"

class VAHistoryDelegate : public RecListDelegate
{
    Q_OBJECT
public:
    static constexpr int kStyleFlags = 73;

    VAHistoryDelegate(QObject *parent, int styleFlags = kStyleFlags);

    bool IsPlayable(const QModelIndex &index) const;
    QString GetItemName(const QModelIndex &index) const override;
    QString GetStatusString(const QModelIndex &index) const override;
    // The title's right text: the duration, then the size while the row is playable.
    QString GetDurationSizeText(const QModelIndex &index) const;
    // The description's right text: the analyze type's name.
    static QString GetAnalyzeTypeText(const QModelIndex &index);

    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
};
