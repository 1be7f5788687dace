#pragma once
// The layout and page-change protocol of settings windows with tabs on the left: a fixed-width
// scrolling column of tab buttons (and section captions), a stack of pages beside it and a
// bottom bar under the pages. Before a mouse press changes the page, the current page is asked:
// a locked page blocks the change and its first invalid field is shown, focused and named in the
// window's status line (BorvInvalidField); a page whose revertable member is dirty asks
// "Changes are not saved. Are you sure you want to leave?" and, on Yes, moves to the requested
// tab (reported like a click) and reverts the page left. Members of the revertable group belong
// to the pages by index; a page without a member counts as clean. Programmatic changes are not
// asked about. GUI thread only.

#include <QWidget>

#include "strings/StrTable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvTabButton;
class QButtonGroup;
class QStackedWidget;
class QVBoxLayout;

class BorvLeftTabBase : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    BorvLeftTabBase(QWidget *parent, int tabBarWidth);

    BorvTabButton *AddTabBtn(QString iconName, StrTable::StringID textId);
    int GetBtnCount() const;
    QWidget *GetCurrentPage() const;
    virtual int GetCurrentPageIndex() const;
    QList<QWidget *> GetPageList() const;
    QStackedWidget *GetTabWidgetContent() const { return m_stack; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    void HideBottomBar();
    QButtonGroup *GetButtonGroup() const { return m_group; }
    int GetTabBarWidth() const { return m_tabBarWidth; }
    // Whether the current page is a locked BorvLockable.
    bool HandleLockablePage() const;
    // When the current page is locked: its first invalid field is shown and named in the
    // window's status line (BorvInvalidField) and true returned.
    bool RefuseLockedPage();
    // True when the change to nextPageIdx must not happen now.
    virtual bool HandleChangePage(int nextPageIdx);
    virtual void SetTabChecked(int index) = 0;
    // The page area sized by the page shown alone, not by the largest of all (the default):
    // the pages not shown yet are then neither measured nor styled when the window first shows,
    // and the area follows the page as it changes.
    void SetSizedByShownPage(bool byShownPage);
    void RetranslateUi();
    void PrintBtnList() const;
    void PrintPageList() const;
    // The text of a tab wrapped at spaces (or after hyphens) to lines narrower than width,
    // measured in the button's font made bold.
    static QString WrapButtonText(const QWidget *button, int width);

public slots:
    virtual void SlotChangePage(int TabId) = 0;
    virtual void SlotTabButtonClicked(QWidget *pTabBtn);
    void SlotConfirmLostChange();

protected:
    QWidget *GetButtonColumn() const { return m_column; }
    QVBoxLayout *GetButtonColumnLayout() const { return m_columnLayout; }

private:
    void AdjustBtnText(BorvTabButton *button);

    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QButtonGroup *m_group = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_tabBarWidth = 0;
};
