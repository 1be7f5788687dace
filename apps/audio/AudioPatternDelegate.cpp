/*
 * Paints the table's cells, laying a play button over the one chosen column, and passes a cell's
 * events to the button's helper before the table's own handling.
 */
#include "apps/audio/AudioPatternDelegate.h"

#include "widget/itemview/BorvPlayBtnDelegateHelper.h"

AudioPatternDelegate::AudioPatternDelegate(QObject *parent)
    : BorvTableDelegate(parent), m_play(new BorvPlayBtnDelegateHelper)
{
    m_play->setParent(this);
}

AudioPatternDelegate::~AudioPatternDelegate() = default;

void AudioPatternDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    BorvTableDelegate::paint(painter, option, index);
    if (index.column() == m_playColumn) {
        m_play->PaintPlayBtn(painter, option.rect, index);
    }
}

bool AudioPatternDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    // The helper gets events from every column, and its result is dropped: the base class decides
    // the return value.
    m_play->EditorEvent(event, model, option, index);
    return BorvTableDelegate::editorEvent(event, model, option, index);
}
