#pragma once
// The cell delegate of the audio pattern table: the table's own painting, and a play button in
// the one play column (SetColumnPlayable; none until set). Events reach the play button first
// (hover, press, toggling and its SigToggled), then the table delegate. GUI thread only.

#include "widget/itemview/BorvTableDelegate.h"

class BorvPlayBtnDelegateHelper;

class AudioPatternDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    explicit AudioPatternDelegate(QObject *parent = nullptr);
    ~AudioPatternDelegate() override;

    BorvPlayBtnDelegateHelper *GetPlayBtnHelper() const { return m_play; }
    void SetColumnPlayable(int column) { m_playColumn = column; }
    int GetPlayableColumn() const { return m_playColumn; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    BorvPlayBtnDelegateHelper *m_play = nullptr;
    int m_playColumn = -1;
};
