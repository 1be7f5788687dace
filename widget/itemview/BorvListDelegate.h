#pragma once
// The abstract painter of one card row of a BorvListView: icon area at the left (with play
// button, status icon and loading animation), a content column (title over description), an
// optional right-hand column, and at the right edge an expand or a delete button; a subclass may
// draw an expanded sub-list (for example a paged table, BorvDelegateTableHelper) below the row
// and add its height. The base fixes geometry and paint order and leaves the content to virtual
// hooks; it tracks the pointer over seven buttons (play, expand, delete, four page-bar buttons),
// turns clicks into signals, shows tooltips, and animates the loading image only while some
// painted row shows it.
// Tooltip rectangles recorded while painting belong to this delegate and are dropped whenever
// the view's model resets or its rows are inserted, removed or moved, so they never outlive the
// rows they describe. GUI thread only. The view (BorvListView::SetItemDelegate) must be set
// before any event reaches the delegate.

#include <QEvent>
#include <QMap>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

#include "skin/CursorMgr.h"
#include "widget/itemview/BorvDelegateTableHelper.h"
#include "widget/schedule/BorvScheduleDefs.h"

class BorvCategory;
class BorvListView;
class BorvScheduleDelegate;
class QAbstractItemModel;
class QMovie;

enum LIST_STYLE_FLAG : int
{
    LIST_STYLE_MULTI_PLAY = 0x01,
    LIST_STYLE_NO_RIGHT_COLUMN = 0x02,
    LIST_STYLE_PADDING_RIGHT_SMALL = 0x04,
    LIST_STYLE_PADDING_RIGHT_NONE = 0x10,
    LIST_STYLE_WIDE_RIGHT_COLUMN = 0x20,
    LIST_STYLE_MULTI_LINE = 0x40,
};

enum LIST_DELEGATE_TRACKED_BUTTONS : int
{
    LIST_BTN_PLAY = 0,
    LIST_BTN_EXPAND = 1,
    LIST_BTN_DELETE = 2,
    LIST_BTN_PAGE_FIRST = 3,
    LIST_BTN_PAGE_PREVIOUS = 4,
    LIST_BTN_PAGE_NEXT = 5,
    LIST_BTN_PAGE_LAST = 6,
    LIST_BTN_COUNT = 7,
};

enum ELIDE_TOOLTIP_COLUMN : int
{
    ELIDE_TOOLTIP_TITLE = 0,
    ELIDE_TOOLTIP_DESC = 1,
    ELIDE_TOOLTIP_DESC_RIGHT = 2,
    ELIDE_TOOLTIP_TITLE_RIGHT = 3,
};

class BorvListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The model role of a row's expanded flag, saved and restored by the view.
    static constexpr int kExpandedRole = Qt::UserRole + 5555;

    struct TrackedBtn
    {
        int state = QStyle::State_Off;
        QPersistentModelIndex pressIndex;
        bool flag = false;
    };
    using TipMap = QMap<QModelIndex, QPair<QRect, QString>>;

    BorvListDelegate(QObject *parent, int flags);
    ~BorvListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    void SetListView(BorvListView *view);
    BorvListView *GetListView() const;
    QModelIndex GetHoverIndex() const { return m_HoverIndex; }
    QModelIndex GetExpBtnPressIndex() const { return m_TrackedBtn[LIST_BTN_EXPAND].pressIndex; }
    int GetTrackedBtnState(LIST_DELEGATE_TRACKED_BUTTONS button) const;
    void ClearTrackedBtnStatus();
    void ClearTrackedBtnPressStatus();
    void SetHoverIconRow(int row) { m_HoverIconRow = row; }
    int GetHoverIconRow() const { return m_HoverIconRow; }
    void SetMouseIn(bool in) { m_blMouseIn = in; }
    bool IsMouseIn() const { return m_blMouseIn; }
    bool IsPlayable(const QModelIndex &index) const { return IsShowPlayBtn(index); }
    bool IsMultiPlayEnable() const { return m_Flags & LIST_STYLE_MULTI_PLAY; }
    void SetWithinMultiPlaySelArea(bool within) { m_blWithinMultiPlaySelArea = within; }
    bool IsWithinMultiPlaySelArea() const { return m_blWithinMultiPlaySelArea; }
    void SetDeleteItemEnable(bool enable) { m_blDeleteItemEnable = enable; }
    bool IsDeleteItemEnable() const { return m_blDeleteItemEnable; }
    void SetIconBorderVisible(bool visible) { m_blIconBorderVisible = visible; }
    void SetSingleDayDisplay(bool single) { m_blSingleDayDisplay = single; }
    bool IsSingleDayDisplay() const { return m_blSingleDayDisplay; }
    // Times only when the category is "date" and an entry other than "-1" is selected.
    void UpdateTimeFormateByEntry(BorvCategory *category);
    BorvDelegateTableHelper &GetTableHelper() { return m_TableHelper; }
    const BorvDelegateTableHelper &GetTableHelper() const { return m_TableHelper; }

    bool IsShowButton(LIST_DELEGATE_TRACKED_BUTTONS button, const QModelIndex &index) const;
    bool IsButtonDisabled(LIST_DELEGATE_TRACKED_BUTTONS button, const QModelIndex &index) const;
    QStyle::StateFlag GetPageBarStatus(PAGE_BAR_ELEMENT element, const QModelIndex &index) const;
    bool NeedDrawPlayBtn(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    static QPair<double, double> GetListContentPercent(unsigned flags);
    // Widths of the content column and the right-hand column; full: no right-hand column.
    QPair<int, int> GetListContentWidth(int rowWidth, bool full) const;
    // The same for one row: the right-hand column as wide as GetRightColumnWidth makes it.
    QPair<int, int> GetRowContentWidth(const QStyleOptionViewItem &option, const QModelIndex &index, bool full) const;
    QRect GetExpBtnSenseRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect GetDelItemBtnSenseRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect GetIconStatusRect(const QRect &iconRect, const QModelIndex &index, bool large) const;
    QRect GetTitleRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect GetDescRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect GetTitleRightRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect GetDescRightRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The hit rectangles of the seven tracked buttons, in button order.
    std::vector<QRect> GetTrackedBtnRects(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void SetElideToolTip(ELIDE_TOOLTIP_COLUMN column, const QRect &rect, const QModelIndex &index,
                         QString text, QString shown, bool force = false) const;
    void SetIconTooltip(const QModelIndex &index, const QRect &rect, const QString &tip) const;
    // The recorded tooltip entries (three elided columns and the icon); for checks.
    int GetTooltipEntryCount() const;
    // Forgets every recorded tooltip rectangle (rows were reset, inserted, removed or moved).
    void ClearTooltips();
    // Follows the model's row changes to drop stale tooltips; the view calls it on setModel.
    void WatchModel(QAbstractItemModel *model);

    QPair<int, QString> DrawText(QPainter *painter, const QRect &rect, const QString &text,
                                 Qt::Alignment align = Qt::AlignLeft) const;
    QPair<int, QString> DrawTexts(QPainter *painter, const QRect &rect, const QStringList &texts, int gap,
                                  Qt::Alignment align = Qt::AlignLeft) const;
    // Rich text on one line, clipped to rect. Texts from a server must be escaped by the caller.
    QString DrawRichTextNoWrap(QPainter *painter, const QRect &rect, const QString &text,
                               Qt::Alignment align = Qt::AlignLeft) const;
    QString DrawRichTexts(QPainter *painter, const QRect &rect, const QStringList &texts, int gap,
                          Qt::Alignment align = Qt::AlignLeft) const;
    // Wrapped rich text; returns the height used (line height times lines).
    int DrawRichTextWordWrap(QPainter *painter, const QPoint &point, int width, const QString &html) const;
    QPair<int, QString> DrawDateTime(QPainter *painter, const QRect &rect, qint64 seconds,
                                     Qt::Alignment align = Qt::AlignLeft) const;
    // A weekly schedule; one schedule painter is kept per colour list.
    void DrawSchedule(QPainter *painter, const QPoint &point, const QString &schedule,
                      const QList<SCHEDULE_COLOR> &colors) const;
    void DrawRectLine(QPainter *painter, const QRect &rect) const;
    void DrawGridLine(QPainter *painter, const QPoint &from, const QPoint &to) const;
    void DrawExpListBtn(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    void DrawDelItemBtn(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;

    QMovie *GetLoadingMovie() const { return m_pLoadingMovie; }
    int GetLoadingIndexCount() const { return m_pLoadingIndexes->size(); }

signals:
    void SigToggleExpList(QModelIndex index);
    void SigCursorStyle(CURSOR_TYPE type);
    void SigDelItemClicked(QModelIndex index);
    void SigDoubleClicked(QModelIndex Index);
    void SigPageBarBtnClicked(QModelIndex index, PAGE_BAR_ELEMENT element);

public slots:
    bool helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index) override;

protected:
    virtual void DrawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const;
    virtual void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    virtual void DrawPlayBtn(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    virtual void DrawLoadingIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    virtual void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    virtual void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    virtual void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    virtual void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    virtual void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    // Receives the whole row rectangle.
    virtual void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;

    // The width of a row's right-hand column, given the shares of the content column (left) and
    // of the right-hand column (right); the content column gets the rest. The shares as they are.
    virtual int GetRightColumnWidth(const QStyleOptionViewItem &option, const QModelIndex &index, int left,
                                    int right) const;

public:
    virtual int GetContentPaddingLeft() const;
    virtual int GetItemHeight(const QModelIndex &index) const;
    virtual int GetContentTitleTopPadding(const QModelIndex &index) const;
    virtual int GetContentDescTopPadding(const QModelIndex &index) const;
    virtual int GetContentTitleLine(const QModelIndex &index) const;
    virtual int GetContentDescLine(const QModelIndex &index) const;
    virtual bool IsShowPlayBtn(const QModelIndex &index) const;
    virtual bool IsShowExpListBtn(const QModelIndex &index) const;
    virtual bool IsShowExpList(const QModelIndex &index) const;
    virtual bool IsShowDelItemBtn() const;
    virtual bool IsShowLoadingIcon(const QModelIndex &index) const;
    virtual QRect GetIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual bool HasCustomBtn() const;
    virtual void ClearCustomBtnStatus();
    virtual void SavePrevCustomBtnStatus();
    virtual void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos);
    virtual bool IsShowHandCursor() const;
    virtual bool IsNeedUpdate() const;
    virtual bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos);
    virtual QString GetCustomTip(const QModelIndex &index, const QPoint &pos);

protected:
    // Tooltip rectangles that subclasses register while painting an expanded sub-list.
    mutable QMap<QModelIndex, QList<QPair<QRect, QString>>> m_TipRectMap;

private slots:
    void SlotMovieUpdated();

private:
    void UpdateButtonState(int button, QEvent::Type type, bool inside, const QModelIndex &index,
                           const QRect &rect);
    QPixmap LoadButtonPixmap(const QString &path) const;

    int m_HoverIconRow = -1;
    int m_Flags = 0;
    bool m_blMouseIn = false;
    bool m_blWithinMultiPlaySelArea = false;
    bool m_blDeleteItemEnable = false;
    QPersistentModelIndex m_HoverIndex;
    TrackedBtn m_TrackedBtn[LIST_BTN_COUNT];
    bool m_blIconBorderVisible = true;
    std::unique_ptr<QSet<QModelIndex>> m_pLoadingIndexes;
    QMovie *m_pLoadingMovie = nullptr;
    QPointer<BorvListView> m_pListView;
    bool m_blSingleDayDisplay = false;
    BorvDelegateTableHelper m_TableHelper;
    mutable TipMap m_TipMaps[4];
    mutable TipMap m_IconTipMap;
    mutable QMap<QList<SCHEDULE_COLOR>, std::shared_ptr<BorvScheduleDelegate>> m_ScheduleDelegates;
    QPointer<QAbstractItemModel> m_WatchedModel;
};
