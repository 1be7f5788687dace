#pragma once
// The frame of every multi-step dialog: a base window showing one BorvWizardPage at a time above
// a bottom bar with Previous, Next, Finish, OK and Cancel and the status line. Pages are
// registered under ids (SetPage, or on demand in CreatePage); each page names its successor, so
// the path is decided page by page. The wizard keeps the history of visited ids for Previous and
// a table of named values the pages share.
//
// Contract:
// - Showing with an empty history starts on the start page (InitializePage runs); showing again
//   after a hide keeps page and history. The button row is rebuilt, enabled states included, on
//   every show and every move.
// - Next validates the current page and moves on only on VALIDATE_PASS (or when the page calls
//   GoNext after a pending check); Finish/OK validate and then call DoFinish; Previous never
//   validates and keeps the fields. A page refused as invalid shows its first invalid field
//   (its tab made current, focused) and names it in the status line, as the editors do.
// - Cancel, Close and the header's close button (SlotCheckClose) ask first whenever a page
//   entered since the start holds a change (HoldsChange), except on a last page whose Cancel is
//   disabled (the work is done there); Yes, or no change, closes (SlotClose). Closing empties
//   history and fields, aborts pending page checks and removes the status mask; a wizard shown
//   again starts over. SlotClose itself never asks: the wizards call it when they are done.
//   GoNext on a closed wizard (empty history) does nothing.
// - Every failure is logged and leaves the wizard on its page.
// GUI thread only.

#include <QHash>
#include <QList>
#include <QVariant>

#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWizardPage.h"

class BorvScrollArea;
class QStackedLayout;

class BorvWizard : public BorvBaseWindow, public MaskWithStatusSupport
{
    Q_OBJECT
public:
    BorvWizard();

    void SetPage(int id, BorvWizardPage *page);
    void SetStartId(int id) { m_startId = id; }
    int GetStartId() const { return m_startId; }
    void SetWizardTitle(const QString &title);
    BorvWizardPage *CurrentPage() const;
    BorvWizardPage *GetPage(int id) const;
    QWidget *GetPageContainer() const { return m_pageContainer; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    bool IsLastPage(BorvWizardPage *page) const;
    bool IsFirstPage(BorvWizardPage *page) const;
    QList<int> GetHistory() const { return m_history; }

    QVariant Field(const QString &name, const QVariant &defaultValue = QVariant()) const;
    void ClearField();
    bool CheckFieldValidInt(const QString &name) const;
    bool CheckFieldValidString(const QString &name) const;
    BorvBaseButton *GetBottomBarButton(BOTTOM_BUTTON_ID id);
    void ShowLeftMargin(bool show);

    void MaskWithStatus(WIDGET_STATUS_ID id) override;
    void UnmaskWithClear() override;
    void GoNext();
    void PrintMapping() const;
    // Gives each page at least the room its layout needs and grows the window to it; asked again
    // by a page whose content grows after it shows.
    void FitToPages();
    // The pages scroll when the desktop is shorter than they need, the window and its button
    // bar kept within it; without, the window grows to the pages whatever the desktop.
    void ScrollPagesWhenShort();
    // Whether a page entered since the wizard started holds a change of the operator's.
    virtual bool HoldsChange() const;

signals:
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigClearStatus();

public slots:
    void OnFieldChanged(QString Field, QVariant Value);
    virtual void SlotClose();
    void SlotCheckClose();

protected slots:
    virtual void SlotFinish();
    void SlotNext();
    void SlotPrevious();

protected:
    virtual void CreatePage(int id);
    virtual void UpdateButtonArray();
    virtual void DoFinish() = 0;
    void showEvent(QShowEvent *event) override;

    bool m_blHideBackOnLastPage = false;
    bool m_blDisableCancelOnLastPage = false;
    QHash<int, int> m_pageMap;

private:
    void ClearStatusNow();
    void RefuseInvalidPage(BorvWizardPage *page);
    void ShowPageAt(int index);
    void EnterPage(BorvWizardPage *page);

    BorvBottomBar *m_bottomBar = nullptr;
    QWidget *m_pageContainer = nullptr;
    BorvScrollArea *m_pageScroll = nullptr;
    QStackedLayout *m_pageStack = nullptr;
    QList<int> m_history;
    QList<BorvWizardPage *> m_entered;
    QHash<QString, QVariant> m_fields;
    int m_startId = 0;
};
