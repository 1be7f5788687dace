#pragma once
// A single column of alert cards (AlertListDelegate) over rows that carry the recording item
// roles, with a right-click menu, a play signal for the cards' play buttons and tooltips that
// depend on where the pointer is. The base of result lists of alert-like recordings; the owner
// fills the model and adds the menu entries (AddRClickBtn), each shown while a state button of
// the owner is enabled.
//
// Contract:
// - Every press first runs UpdateContextMenu: a right press on a row opens the menu (after
//   SigSelected, so that the owner sets its state buttons) unless the row, or a selected row when
//   the pressed one is selected, is still recording (role 284); any other press hides it.
// - SigPlay follows a left release without modifiers on the play button of the row whose play
//   button got the left press, when the row is playable (role 288); such a release is not passed
//   on. Any other release goes to the list view's selection handling.
// - The tooltip over a card's event line is its event texts (role 298); over the rest of the
//   card's upper part of a row that cannot be played it is "There is no recording to play.".
// GUI thread only.

#include <QListView>

#include "skin/CursorMgr.h"
#include "strings/StrTable.h"

class AlertListDelegate;
class BorvContextMenu;

class AlertListView : public QListView
{
    Q_OBJECT
public:
    explicit AlertListView(QWidget *parent = nullptr);

    void setItemDelegate(AlertListDelegate *delegate);
    AlertListDelegate *GetDelegate() const;
    void SetPlayBehavior(const QObject *receiver, const char *slot);
    void SetSelectedBehavior(const QObject *receiver, const char *slot);
    // An entry calling slot of the view's parent widget, shown while button is enabled.
    void AddRClickBtn(StrTable::StringID id, const char *slot, QWidget *button);
    void ShowContextMenu();
    void HideContextMenu();
    QPoint GetContextMenuPos(QMouseEvent *event) const;
    BorvContextMenu *GetContextMenu() const;
    int GetPressedRow() const;
    void RetranslateUi();

signals:
    void SigSelected();
    void SigPlay();

public slots:
    void SlotCursorStyle(CURSOR_TYPE CursorType);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    virtual void UpdateContextMenu(QMouseEvent *event);

private:
    void UpdatePlayBtnState(const QPoint &pos);

    BorvContextMenu *m_contextMenu = nullptr;
    AlertListDelegate *m_delegate = nullptr;
    int m_pressedRow = -1;
};
