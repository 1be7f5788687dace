#pragma once
// The rows of the transaction player's playlist, and the base of the history list's rows: the
// clip's thumbnail (or the completed / other picture) with a lock badge and the duration, a
// recording badge while the clip is still written, the date and the POS device's name on the
// title, the transaction's text on one line below and a "More" link at its right that asks for
// the detail window (SigMoreClicked). The link's rectangle is remembered per row (model, row and
// column: keys that do not change when rows move) when painted, in one map shared by every
// instance; a row not painted yet has no link to press, a row painted again replaces its entry.
// GUI thread only.

#include <QMap>
#include <QPair>
#include <QRect>

#include "apps/recording/RecPlaylistDelegate.h"

class TransPlayListDelegate : public RecPlaylistDelegate
{
    Q_OBJECT
public:
    static constexpr int kPlaylistFlags = 16;

    explicit TransPlayListDelegate(QObject *parent);
    TransPlayListDelegate(QObject *parent, int flags);

    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowLoadingIcon(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;

    // The row's text on one line: the lines' "content" joined, CR LF, LF, CR and TAB each one
    // blank; "--" when empty.
    static QString OneLineText(const QModelIndex &index);
    // The duration label: minutes and seconds under an hour, else the hours without a leading 0.
    static QString DurationLabel(const QModelIndex &index);
    // The title's date text ("Unknown" when the row has no date) with the device name, and when
    // withStatus the status text of a transaction that did not complete (empty otherwise).
    static QString TitleText(const QModelIndex &index);
    static QString TitleStatusText(const QModelIndex &index, bool withStatus);
    // Where the row's More link was painted last; a null rectangle before its first paint.
    static QRect MoreRectOf(const QModelIndex &index);

signals:
    void SigMoreClicked(const QModelIndex &index);

protected:
    void DrawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDurationLabel(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDate(QPainter *painter, const QRect &rect, const QModelIndex &index, bool withStatus) const;
    void DrawTransIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

private:
    using RowKey = QPair<const QAbstractItemModel *, QPair<int, int>>;
    static RowKey KeyOf(const QModelIndex &index);
    static QMap<RowKey, QRect> &MoreRects();
    static void WatchModel(const QAbstractItemModel *model);
    bool m_handCursor = false;
};
