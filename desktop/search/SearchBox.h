#pragma once
// The taskbar's search panel: after a half-second pause in typing it asks the signed-in server
// which apps and app pages match the word ("BORV.Vantory.GlobalSearch" "Search" v1 with the
// query and the UI language), and lists them under the header "Application" with the app's
// icon, the matching title and, for results inside an app, the app's name. A click opens the
// app and, when the result names one of its tabs ("?fn=<tab class name>" in its id), switches
// it to that tab. The search button creates one panel and shows or hides it with its toggle.
//
// Contract: a change of the text restarts the 500 ms typing timer; only its timeout sends a
// search (which aborts one still running). Emptying the field stops the timer, aborts a sent
// search and shrinks the panel to the field. A reply's records of unknown apps or apps this user,
// server or build may not use are left out; a failed or refused reply reads as no match. The
// panel's height follows its content up to its maximum of 1040 pixels; beyond it the list
// scrolls. Hiding and showing keeps the text, the results and the cursor position; a language
// change clears the field. GUI thread only.

#include <QSharedPointer>
#include <QTimer>

#include "desktop/notify/TaskbarFloatPanel.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/mixin/BorvAbortable.h"

class BorvElideLabel;
class BorvFilterTextBar;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class ScreenBase;
class SearchListDelegate;

class SearchBox : public TaskbarFloatPanel, public BorvAbortable
{
    Q_OBJECT
public:
    enum CONTENT_WIDGET : int
    {
        CONTENT_MESSAGE = 0,
        CONTENT_LIST = 1,
    };
    static constexpr int kTypingMs = 500;
    static constexpr int kMaxHeight = 1040;

    SearchBox(QWidget *parent, ScreenBase *screen);
    ~SearchBox() override;

    void RetranslateUi() override;
    void Abort() override;

    // A store set up as the panel's: "Search" v1, records in "items", no total required.
    static BorvWebApiStore *NewSearchStore();
    // Fills the model from a reply's records as SlotQueryDone does; the number of result rows.
    static int FillResultModel(QStandardItemModel *model, const RecordPtrList &records);

    BorvFilterTextBar *GetSearchField() const { return m_searchField; }
    BorvElideLabel *GetMessageLabel() const { return m_messageLabel; }
    QListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    QStackedWidget *GetContentStack() const { return m_contentStack; }
    QTimer *GetTypingTimer() { return &m_typingTimer; }
    BorvWebApiStore *GetStore() const { return m_store.data(); }
    QString GetQueryKey() const { return m_queryKey; }

public slots:
    void SlotSearchFieldChanged(const QString &strKey);
    void SlotQuery();
    void SlotQueryDone(const BorvWebApiStore *store, const RecordPtrList &Records);
    void SlotItemClick(const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitUi();
    void InitStore();
    void InitSignal();
    void UpdateContentWidget(int page, const QString &text);
    void AdjustPanelHeight(bool onlySearchField);

    BorvFilterTextBar *m_searchField = nullptr;
    QString m_queryKey;
    QTimer m_typingTimer;
    QSharedPointer<BorvWebApiStore> m_store;
    BorvElideLabel *m_messageLabel = nullptr;
    QListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    SearchListDelegate *m_delegate = nullptr;
    QStackedWidget *m_contentStack = nullptr;
    int m_cursorPos = 0;
};
