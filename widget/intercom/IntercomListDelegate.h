#pragma once
// The row painter of intercom log records (IntercomUtils roles): in full form (the call log)
// the snapshot or the event's default icon, the event's description with its user in bold and
// the time below; in compact form (the log panel of a live-view intercom cell) a 48-pixel icon,
// the short title, the time and the user. A row with a snapshot shows the play button.
//
// Contract: snapshots are outside input; one that is too long or no JPEG shows the default icon
// (IntercomUtils::DecodeSnapshot). A decoded snapshot is kept at its drawn size by its text (at
// most kMaxCachedIcons), so a repaint decodes nothing again. Hover texts over the icon: in full form "There
// is no recording to play." for a row without play button; in compact form the rich text of
// type, time and operator (user names escaped) when the panel is 76 pixels wide. GUI thread only.

#include <QHash>
#include <QImage>
#include <QPair>
#include <QString>

#include "widget/itemview/BorvListDelegate.h"

class IntercomListDelegate : public BorvListDelegate
{
public:
    static constexpr int kCompactIconWidth = 48;
    static constexpr int kFullIconWidth = 64;
    static constexpr int kIconHeight = 48;
    static constexpr int kCompactPanelWidth = 76;
    static constexpr int kMaxCachedIcons = 500;

    IntercomListDelegate(QObject *parent, bool compact);

    bool IsCompact() const { return m_compact; }
    // Whether decoded snapshots are kept between paints (on by default; benchmarks turn it off).
    void SetSnapshotCacheEnabled(bool enabled) { m_cacheSnapshots = enabled; }

    bool IsShowPlayBtn(const QModelIndex &index) const override;
    QRect GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowCustomTip(const QModelIndex &index, const QPoint &point) override;
    QString GetCustomTip(const QModelIndex &index, const QPoint &point) override;

    int GetTitleOffset() const;
    QString GetUserName(const QModelIndex &index) const;
    QString GenDefaultIconPath(int type) const;
    QRect GetDispalyIconRect(const QModelIndex &index) const;
    // The icon a row shows: its snapshot, else its default icon; null when neither loads.
    QImage GetRowIcon(const QModelIndex &index) const;

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawExpList(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void DrawCompactTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void DrawFullTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

    const bool m_compact;
    bool m_cacheSnapshots = true;
    // (hash, length) of a snapshot text -> its icon at the drawn size; null: not decodable.
    mutable QHash<QPair<uint, int>, QImage> m_icons;
};
