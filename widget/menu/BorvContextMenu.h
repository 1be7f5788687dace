#pragma once
// The client's menu: a floating menu holding a scrolling column of entries keyed by string id
// (BorvAction), separators, entries that open a sub-menu (BorvMenuAction) and any other widget.
// Right-click menus open at the pointer (ShowByPos / ShowByMouseEvent, deferred to the event
// loop so that the opening press does not close them again) and stay inside the display; a menu
// owned by a push button opens below it. Each time the menu opens, every entry's visibility is
// re-evaluated (reference widget or predicate, and the owner's explicit choice), separators
// with nothing visible on one side are hidden, and the menu takes the size of its entries, up
// to a content height of 330 pixels beyond which it scrolls. A menu whose entries are all hidden
// does not open. Any entry click closes the menu (and its parent menus). An owner may leave the
// entries to a maker (SetEntryMaker) that runs once, when the menu first opens or its entries
// are first added to, asked for or changed. GUI thread only.

#include <QHash>
#include <QPointer>

#include <functional>

#include "strings/StrTable.h"
#include "widget/menu/BorvFloatMenu.h"

class BorvAction;
class BorvMenuAction;
class BorvMenuSeparator;
class BorvScrollArea;
class QMouseEvent;
class QVBoxLayout;

enum ITEM_POLICY : int
{
    ITEM_FIT_CONTENT = 0,  // each entry takes its own size hint (right-click menus)
    ITEM_FILL_WIDTH = 1,   // each entry is stretched to the menu's inner width (drop-down menus)
};

class BorvContextMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    static constexpr int kMaxContentHeight = 330;

    explicit BorvContextMenu(QWidget *owner = nullptr, ITEM_POLICY policy = ITEM_FIT_CONTENT);

    // The entries are added by make, run once when they are first needed (at once when this
    // menu is open). A maker given while another has not run yet runs after it.
    void SetEntryMaker(std::function<void()> make);

    // Adds an entry whose clicks go to slot (Qt's string form) of receiver (the owner when null).
    BorvAction *AddAction(StrTable::StringID id, const char *slot, QWidget *reference = nullptr,
                          QObject *receiver = nullptr);
    BorvAction *AddAction(StrTable::StringID id, const char *slot, std::function<bool()> predicate,
                          QObject *receiver = nullptr);
    BorvAction *AddAction(StrTable::StringID id, const char *slot, std::function<bool(QWidget *)> predicate,
                          QObject *receiver = nullptr);
    BorvMenuAction *AddMenuAction(StrTable::StringID id, QWidget *reference, BorvContextMenu *subMenu);
    void AddSeparator();
    void RemoveAllSeparator();
    void AddWidget(QWidget *widget);
    // Takes the widget out of the column and deletes it later.
    void RemoveWidget(QWidget *widget);
    // Takes the widget out of the column without deleting it.
    void PopWidget(QWidget *widget);

    QWidget *GetWidgetByStrId(StrTable::StringID id);
    void ChangeActionText(StrTable::StringID from, StrTable::StringID to);
    void SetActionEnabled(StrTable::StringID id, bool enabled);
    // An entry hidden here stays hidden when the menu opens again, until shown here.
    void SetActionVisible(StrTable::StringID id, bool visible);

    void UpdateActions();
    void UpdateSeparatorVisible();
    bool IsContentVisible();
    void AdjustMenuSize();
    void RetranslateUi();

    void ShowByPos(QPoint globalPos, QWidget *parent = nullptr);
    void ShowByMouseEvent(QMouseEvent *event, QWidget *parent = nullptr);
    // Hides QWidget::show: opens only when some entry is to be shown.
    void show();
    void SetMenuAction(BorvMenuAction *action);
    bool IsUnderMouse(const QPoint &globalPos) override;

    QWidget *GetItemColumn() const;
    BorvScrollArea *GetScrollArea() const;

signals:
    void SigMenuItemClicked();

public slots:
    void SlotShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs the entry maker if it has not run.
    void MakeEntries() const;
    BorvAction *SetUpAction(BorvAction *action, const char *slot, QObject *receiver);
    QList<QWidget *> ColumnItems() const;
    QList<BorvAction *> Actions() const;
    void Register(StrTable::StringID id, QWidget *entry);
    static QString IdText(StrTable::StringID id);

    ITEM_POLICY m_policy;
    QWidget *m_itemColumn = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    BorvScrollArea *m_scrollArea = nullptr;
    QPoint m_showPos;
    QPointer<QWidget> m_owner;
    QHash<int, QPointer<QWidget>> m_entries;
    QList<QPointer<BorvMenuSeparator>> m_separators;
    QPointer<BorvMenuAction> m_menuAction;
    std::function<void()> m_entryMaker;
};
