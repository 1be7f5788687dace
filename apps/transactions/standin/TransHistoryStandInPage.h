#pragma once
// Stand-in: the Transactions window's history tab until the transaction history page lands. It
// says that the page is not complete in this version, and lists the newest transactions of the
// connected host ("BORV.Vantory.Transactions.Transaction" "Enum", the first 50) as playlist
// rows under the "Search" panel's conditions (TransHistoryFilter, reloaded when they change),
// loaded the first time the tab is shown; every state says so in words (loading, none, failed
// in the server's words). A row's "More" link and a double click open the detail window of that
// row (TransDetailWin, one at a time, modal over the app window); its Play selects the row and
// says that the transaction player is not in this version. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "webapi/Destructible.h"

class BorvFilterButton;
class BorvListView;
class QLabel;
class QStandardItemModel;
class TransDetailWin;
class TransHistoryFilter;
class TransPlayListDelegate;

class TransHistoryStandInPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit TransHistoryStandInPage(QWidget *parent);
    ~TransHistoryStandInPage() override;

    QString GetNote() const;
    // The words shown in the list's place (loading, none, failed); empty while rows show.
    QString GetStateText() const;
    QStandardItemModel *GetModel() const { return m_model; }
    BorvListView *GetView() const { return m_view; }
    TransPlayListDelegate *GetDelegate() const { return m_delegate; }
    TransHistoryFilter *GetFilter() const { return m_filter; }
    // The parameters of the list request: the committed conditions and the first page.
    Json::Value RequestParams() const;

    // Fills the rows from an "Enum" reply's data: each object of "data" with an "id" (an int or
    // a text) becomes a row, in reply order; the words say when there is none.
    void FillFromReply(const Json::Value &data);
    void Reload();
    // Shows the row in the detail window, made when none is open.
    void OpenDetail(const QModelIndex &index);
    TransDetailWin *GetDetailWin() const { return m_detail; }

signals:
    void SigOpenDetail(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void SlotDoubleClicked(const QModelIndex &index);

private:
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void ShowState(const QString &text);

    QLabel *m_note = nullptr;
    BorvFilterButton *m_filterButton = nullptr;
    TransHistoryFilter *m_filter = nullptr;
    QLabel *m_state = nullptr;
    BorvListView *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    TransPlayListDelegate *m_delegate = nullptr;
    QPointer<TransDetailWin> m_detail;
    bool m_loaded = false;
};
