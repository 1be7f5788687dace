#pragma once
// The tab container of app windows and editors. Besides being a QTabWidget it stands for its
// pages as one revertable, lockable and help-indexed whole: Reset/Revert/CommitChange go to
// every page in tab order, IsDirty asks the pages in tab order, IsLocked and GetHelpIndex ask
// the current page (passing through nested tab widgets). Pages that are not BorvRevertable
// count as never dirty. One revertable entry per tab, always in tab order: entries follow every
// insertion and removal of a tab, however it is made.
//
// Tab switches by the user (a left press on another enabled tab) and by SetCurrentWidget /
// SwitchTabByJSClassName are checked: a locked current page is never left (its first invalid
// field is shown, focused and named in the window's status line, BorvInvalidField); with the dirty check
// on, leaving a dirty page asks "Changes are not saved..." first, and only Yes reverts the page
// and switches (No keeps page and changes). A small arrow marks the current tab from below.
// GUI thread only.

#include <QMap>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvNoDirty.h"
#include "widget/mixin/BorvRevertable.h"

class QLabel;
class QStackedWidget;

class BorvTabWidget : public QTabWidget, public BorvRevertable, public BorvLockable, public BorvHelpIndexable
{
    Q_OBJECT
    Q_PROPERTY(bool ShowPane READ IsShowPane WRITE SetShowPane)
public:
    explicit BorvTabWidget(QWidget *parent = nullptr);

    // key: the page's name in the server's web interface; an empty key maps nothing.
    int AddTab(QWidget *page, const QString &title, const QString &key = QString());
    // The widget that holds the pages: a page made with it as parent is not moved (and styled
    // again, with all it holds) when it is added.
    QWidget *GetPageParent() const;
    int InsertTab(int index, QWidget *page, const QString &title, const QString &key = QString());
    // A tab whose page build makes (with the parent it is given) when the tab is first shown or
    // its page asked for with GetPage (a BorvLazyTabPage stands in for it until then).
    int AddLazyTab(const std::function<QWidget *(QWidget *parent)> &build, const QString &title,
                   const QString &key = QString());
    // The page of the tab at index, built now when it was a lazy one not built yet; nullptr for
    // an index out of range.
    QWidget *GetPage(int index);
    // The tab of page, also when page is the built page of a lazy tab; -1 when it has none.
    int IndexOfPage(QWidget *page) const;
    void RemoveTab(int index);
    void SwitchTabByJSClassName(const QString &key);
    void SetCurrentWidget(QWidget *page);
    void EnableDirtyCheck(bool enable);
    bool IsDirtyCheckEnabled() const { return m_dirtyCheck; }
    void SetShowPane(bool show);
    bool IsShowPane() const { return m_showPane; }
    QStackedWidget *GetTabWidgetContent() const { return m_pageStack; }
    QLabel *GetArrow() const { return m_arrow; }
    // The revertable standing for the tab at index (the placeholder for plain pages).
    BorvRevertable *GetPageRevertable(int index) const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    bool IsLocked() override;
    QString GetHelpIndex() override;
    // Shown, the page's height for its width and the tab row and frame around it as they stand
    // (the skin's tab row is not the one the base class measures).
    int heightForWidth(int width) const override;

signals:
    void SigClickTabButton(int ButtonType, int TabIndex);
    void SigBeforeTabChange(QWidget *pCurTabPage, QWidget *pNextTabPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private slots:
    void SlotIndexChanged(int Index);
    void SlotConfirmLostChange();
    void SlotScrollBtnClicked();

private:
    // True when the switch to targetIndex must not happen now (locked, or a question asked).
    bool HandleTabSwitch(int targetIndex);
    void SetTabArrowGeometry(int index);
    BorvRevertable *RevertableOf(QWidget *page);

    bool m_showPane = true;
    std::vector<BorvRevertable *> m_revertables;
    BorvNoDirty m_noDirty;
    bool m_dirtyCheck = false;
    QLabel *m_arrow = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    QMap<QString, QWidget *> m_keyedPages;
};
