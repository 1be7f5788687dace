#pragma once
// The category column at the left of the list apps: the entries of one category type with the
// number of list items behind each, one level deep or with children (the half days of a date).
// The owner feeds it entry by entry (UpdateEntry for the total, then each key in display order)
// and it reuses every item it has already built: entries are found again by their entry id in
// constant time, keep their children and expanded state, and only entries whose position
// changed move. One entry is current; every change of it is reported by
// SigAfterTreeItemSelected, after which the owner loads the entry's list and calls
// SlotAfterEntryLoad. A context menu opened on another entry waits for that load.
//
// Rows are painted here. Two strips in the enclosing kit window's body prolong the selection
// and hover colours to the left of the tree. In two-layer mode on the "server" category an
// entry is a recording server: a double click or a press on its count asks to enter it
// (SigAfterTreeCountTextSelected). Items keep their data under Qt::UserRole in the columns of
// CATEG_ENTRY_COLUMN. GUI thread only.

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace Json {
class Value;
}
class BorvCategoryHighlighter;
class BorvContextMenu;

enum CATEG_MULTI_LAYER_MODE : int
{
    CATEG_ONE_LAYER = 1,
    CATEG_SERVER_LAYER = 2,
};

class BorvCategoryTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    BorvCategoryTreeWidget(QWidget *parent, CATEG_MULTI_LAYER_MODE mode);
    ~BorvCategoryTreeWidget() override;

    // value: the category's whole object for the total "-1"; else an integer count or an
    // object of "-1" (own count) and child keys with integer counts.
    void UpdateEntry(std::string categ, std::string strTopKey, const Json::Value &value, int index, int stamp,
                     bool disabled);
    // Removes the entries that the last stamped update did not refresh.
    void RemoveDeletedEntries();
    // In the date category, removes the days whose count dropped to 0 (with their children).
    void RemoveEmptyEntries();
    bool UpdateEntryCountById(QString id, int delta);
    // True when it fell back to a default entry (the owner reloads), false when id was found.
    bool ManualSelect(QString id, bool skipTotal);
    QString GetItemId() const;
    // The selected entry as an object ("category", "entry", "count", "id" and its load
    // parameters), null-typed without selection; valid until the next call.
    Json::Value *GetEntryData();
    int GetTotalCount() const;
    // The viewport width in which every entry's name and count are painted whole (a bold name,
    // as a selected entry is painted).
    int GetWidestEntryWidth() const;
    void SetEntryTextMap(const QMap<QString, QMap<QString, QString>> &map);
    void SetContextMenu(BorvContextMenu *menu);
    // Makes the menu at the first right press that opens it, unless one was set.
    void SetContextMenuMaker(std::function<BorvContextMenu *()> maker);
    // While lockable (a BorvLockable page) is locked the tree takes no press; a press on another
    // entry shows the page's refusal (BorvInvalidField) instead.
    void SetLockable(QObject *lockable);
    bool IsLocked() const;
    bool IsSecondLayer() const;
    // Asks the view to sort by the entry id; with one column the order stays as UpdateEntry
    // made it.
    void Sort();

    QTreeWidgetItem *FindEntry(const QString &id) const;
    QTreeWidgetItem *GetHoveredItem() const { return m_hovered; }
    QTreeWidgetItem *GetCountHoverItem() const { return m_countHover; }
    bool IsEntryLoading() const { return m_loading; }
    QRect GetEntryCountRect(QTreeWidgetItem *item) const;
    QRect GetIconRect(QTreeWidgetItem *item) const;

signals:
    void SigAfterTreeItemSelected();
    void SigAfterTreeCountTextSelected(int value, QString strName, bool blNeedPreviousBtn);

public slots:
    void SlotExpandItem(QTreeWidgetItem *pCurrent, QTreeWidgetItem *pPrevious);
    void SlotShowContextMenu();
    void SlotAfterEntryLoad();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    // The children of a day (or another entry with child keys) from its object's members.
    void UpdateChildren(QTreeWidgetItem *item, const std::string &strTopKey, const Json::Value &value, int stamp,
                        bool disabled);
    QString EntryName(const std::string &key) const;
    void Register(QTreeWidgetItem *item, const QString &id);
    void RemoveItem(QTreeWidgetItem *item);
    void CollectWithChildren(QTreeWidgetItem *item, QList<QTreeWidgetItem *> &out) const;
    bool IsHover(QTreeWidgetItem *item) const;
    QString GetElidedText(QPainter *painter, const QRect &rect, const QString &name,
                          const QString &count) const;
    void CheckEnterSecondLayer(QMouseEvent *event, bool doubleClick);
    void PlaceShadow();
    void PlaceHighlighter(BorvCategoryHighlighter *strip, QTreeWidgetItem *item) const;

    QSharedPointer<Json::Value> m_entryData;
    std::string m_strCateg;
    QList<QPixmap> m_expandImages;
    CATEG_MULTI_LAYER_MODE m_mode;
    QTreeWidgetItem *m_hovered = nullptr;
    QMap<QString, QMap<QString, QString>> m_entryTextMap;
    QHash<QString, QTreeWidgetItem *> m_idIndex;
    // The advances GetWidestEntryWidth measured, by text, in the font it measured them in: a poll
    // rewrites the counts of every entry and hardly ever a name, whose shaping was most of it.
    mutable QHash<QString, int> m_textAdvances;
    mutable QFont m_textAdvanceFont;
    QTreeWidgetItem *m_countHover = nullptr;
    QPointer<BorvCategoryHighlighter> m_selectStrip;
    QPointer<BorvCategoryHighlighter> m_hoverStrip;
    QWidget *m_bottomShadow = nullptr;
    BorvContextMenu *m_menu = nullptr;
    std::function<BorvContextMenu *()> m_menuMaker;
    int m_menuX = 0;
    int m_menuY = 0;
    bool m_loading = false;
    QPointer<QObject> m_lockable;
    // The entry a selection made while hidden centres when the tree is first shown again: the
    // rows are laid out for the first paint anyway, and before that the view has no height.
    QPersistentModelIndex m_scrollOnShow;
};
