#pragma once
// The list area of a category list app (right of its BorvCategory, or alone): a stack of the
// app's list widget and an empty-state hint, with either a page bar or a collapsible tab panel
// below (never both), and for endless ("pageless") lists a loading strip shown while the next
// part loads after a scroll to the end.
//
// It is every list app's empty state: the hint takes only the list widget's place, so that the
// app's frame around the page (its command bar above, the category tree beside) and the page
// bar with its Refresh stay, and a list that is empty now can be loaded again; the app's
// commands that need a row are disabled, as they are with nothing selected. The hint, which a page first shows until the app shows
// its list, is made when first shown or asked for (most pages show their list before they are
// shown). It loads nothing: the app loads on SigPageBtnClicked and SigPagelessLoad and reports
// back. Above the stack the list's note (ListCutNote) says when the app's last load was cut or
// refused; it is made when first needed. Tab calls on a page built without a tab panel are logged
// and do nothing. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "webapi/ListReplyCut.h"
#include "widget/category/BorvCategoryPageBar.h"

class BorvCategoryTabPanel;
class BorvHintPanel;
class BorvLoadingWidget;
class ListCutNote;
class QListView;
class QStackedLayout;

class BorvCategoryPage : public QWidget
{
    Q_OBJECT
public:
    BorvCategoryPage(QWidget *parent, bool blTabPanel, bool blPageless, bool blPageBar);

    // The app's list widget at index 1 of the stack (the app keeps owning a replaced one).
    void SetGridWidget(QWidget *widget);
    void ShowEmptyStyle(bool empty);
    void SetEmptyStyleMsgId(StrTable::StringID id);
    // The hint's text as the app builds it (rich text, such as an invitation to add with a
    // link; the hint reports its links): shown in place of the message's until an empty text
    // gives the message back. The app sets it again when the language changes.
    void SetEmptyText(const QString &text);
    void SetPageSize(int size);
    void SetCurrentPage(int page);
    void UpdatePageCount(int total);
    int GetCurrentPage() const;
    void SetButtonBarVisible(bool visible);
    void EnablePageless(bool enable);
    void SetPglLoadingVisible(bool visible);
    QWidget *CreateTab(int stringId);
    void AddContentToTab(QWidget *widget, int stringId);
    void SetTabHeight(int height);
    void SetTabCollapse(bool collapse);
    void ShowTabEmptyStyle(bool empty);
    void RestoreTabCollapsed();
    void RetranslateUi();
    // Says what the app's last load left out (a server that sent more than the page it was asked
    // for, or more than the client reads), shown of its records being shown; hides when whole.
    // Over a refused load the empty list's hint is not shown (the note says why it is empty).
    void ShowListCut(const ListReplyCut &cut, int shown);
    // The note, null until a load was first cut or refused.
    ListCutNote *GetCutNote() const { return m_cutNote; }

    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvCategoryTabPanel *GetTabPanel() const { return m_tabPanel; }
    // The empty-state hint, made when first shown or asked for.
    BorvHintPanel *GetEmptyHint() const;
    QWidget *GetLoadingStrip() const { return m_loadingStrip; }
    int GetStackIndex() const;

signals:
    void SigPageBtnClicked(PAGEBAR_BUTTON Button);
    // A link of the empty-state hint's text was activated (the hint's SigLinkActivated), for an
    // app that leaves the hint unmade until it shows.
    void SigEmptyHintLink(const QString &link);
    void SigPagelessLoad();

public slots:
    void SlotPagelessLoadDone();
    void SlotScrollChanged(int ScrollValue);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool HasTabPanel(const char *call) const;
    void EnsureEmptyHint();
    QString EmptyText() const;

    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvHintPanel *m_emptyHint = nullptr;
    BorvCategoryTabPanel *m_tabPanel = nullptr;
    BorvLoadingWidget *m_loading = nullptr;
    QWidget *m_loadingStrip = nullptr;
    QStackedLayout *m_stack = nullptr;
    ListCutNote *m_cutNote = nullptr;
    int m_cutShown = 0;
    // Whether the app's last load was refused, and whether the app last asked for the empty hint.
    bool m_listRefused = false;
    bool m_emptyAsked = true;
    QPointer<QListView> m_listView;
    // The app's list widget, and whether the stack shows the hint (made or not yet) in its place.
    QPointer<QWidget> m_grid;
    bool m_emptyShown = true;
    StrTable::StringID m_emptyMsgId;
    QString m_emptyText;
};
