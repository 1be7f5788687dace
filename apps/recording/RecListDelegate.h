#pragma once
// The painter of recording rows (the items of RecUtils): thumbnail with a recording-mode badge; on
// the title line the camera name, the operation or state text, the bookmark count and the
// recording's labels as coloured chips, wrapping onto further 26-pixel lines when they do not fit;
// on the description line the start time and the remark's words, wrapped the same way; duration
// and size, and the server name, at the right. A row with bookmarks expands to a paged table of
// them whose names are links (SigBkmLinkClicked with the bookmark's place in the row's list).
//
// Layout is worked out once per row by sizeHint and kept in a render cache keyed by row; painting
// reads the cached breaks. The cache is dropped on the first size request after
// SloForceUpdateRenderMap (the owner connects its model's dataChanged to it) and whenever a row
// is found at another place; label widths are measured once per label list and font. Texts are
// measured and drawn in the font of the list view's viewport (ListFont), so that what is laid
// out is what is painted. The mode (the base's style flags) also says where the name comes from
// (bit 8: role 270, else 269) and whether rows grow with their lines (bit 64). GUI thread only.

#include <QFont>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QStringList>

#include "apps/recording/RecLabel.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"

class RecListDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    static constexpr int kModeDispName = 0x08;
    static constexpr int kLinkSlots = 6;
    static constexpr int kLineStep = 26;
    static constexpr int kLineHeight = 22;

    struct RenderInfo
    {
        QList<int> titleBreaks;    // -1: the bookmark link starts a line; i: label i does; last: label count
        QList<int> descBreaks;     // word indexes that start a line; last: the number of words
        QList<int> checkedLabels;  // indexes in the label list of the labels shown
        QStringList descWords;     // the remark's words, long ones cut into pieces
    };

    RecListDelegate(QObject *parent, int mode);

    // Paints the row; the bookmark links it keeps are those of this paint (none when collapsed).
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int GetContentTitleLine(const QModelIndex &index) const override;
    int GetContentDescLine(const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void ClearCustomBtnStatus() override;
    void SavePrevCustomBtnStatus() override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;

    virtual QString GetItemName(const QModelIndex &index) const;
    virtual QString GetStatusString(const QModelIndex &index) const;
    QColor GetPenColor(const QModelIndex &index) const;
    QString GetBookmarkString(const QModelIndex &index) const;
    QList<int> GetCheckedLabelList(const QModelIndex &index) const;
    BorvDelegateTableHelper::TableInfo GetTableInfo(const QModelIndex &index) const;
    // The duration and size text of the title's right side ("00:10:00 (1.50 GB)").
    QString GetTitleRightText(const QModelIndex &index) const;
    // The server text of the description's right side ("[Server 3]"); empty when the row
    // names no server.
    static QString GetDescRightText(const QModelIndex &index);
    void FlipLoadingImg();
    int GetLoadingFrame() const { return m_loadingFrame; }

    // What the layout found for a row, computing it for that content width when not cached.
    RenderInfo GetRenderInfo(const QModelIndex &index, int width) const;
    int GetRenderCacheSize() const { return m_renderCache.size(); }
    QList<RecLabel> GetLabelList() const { return m_labels; }
    QList<int> GetLabelWidths() const
    {
        MeasureLabels();
        return m_labelWidths;
    }
    // The bookmark-name cells drawn in the row's expanded table at its last paint (view
    // coordinates); none once the row is painted collapsed or another row took its place.
    QList<QRect> GetLinkRects(const QModelIndex &index) const;
    int GetLinkState(int slot) const;

    // The image of a recording-mode badge: the loading frame for -1 (closing), "" for a mode
    // without badge (0, 7 and unknown modes).
    static QString ModeBadgePath(int mode, int loadingFrame);
    // The remark as words: control characters become spaces, runs of spaces one space.
    static QStringList SplitRemark(const QString &remark);

signals:
    void SigBkmLinkClicked(const QModelIndex &index, int row);

public slots:
    virtual void SlotLabelChanged(const QList<RecLabel> &labels);
    virtual void SloForceUpdateRenderMap(const QModelIndex &topLeft, const QModelIndex &bottomRight);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

    int GetMode() const { return m_mode; }
    // The thumbnail, or the placeholder of the row's source kind on the thumbnail background.
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    QFont ListFont(bool bold) const;

private:
    struct CacheEntry
    {
        QPersistentModelIndex index;
        const QAbstractItemModel *model = nullptr;
        int column = 0;
        quintptr internalId = 0;
        RenderInfo info;
    };
    struct LinkEntry
    {
        QPersistentModelIndex index;  // the row painted, followed when rows move
        QList<QRect> rects;
    };
    // Measures the label texts in the chips' font unless they were measured in it already.
    void MeasureLabels() const;
    void ProcessTitle(const QModelIndex &index, int width, RenderInfo &info) const;
    void ProcessDesc(const QModelIndex &index, int width, RenderInfo &info) const;
    const RenderInfo *CachedInfo(const QModelIndex &index) const;
    QString StartTimeText(const QModelIndex &index) const;

    int m_mode = 0;
    QList<RecLabel> m_labels;
    mutable QList<int> m_labelWidths;
    mutable QFont m_labelFont;  // the font m_labelWidths were measured in
    int m_loadingFrame = 0;
    int m_linkStates[kLinkSlots];
    QPersistentModelIndex m_linkPressIndex[kLinkSlots];
    int m_prevLinkStates[kLinkSlots];
    mutable QMap<int, CacheEntry> m_renderCache;
    mutable QMap<QModelIndex, LinkEntry> m_linkRects;
    mutable bool m_rebuildCache = false;
};
