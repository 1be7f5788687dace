#pragma once
// The common part of the schedule batch-edit wizard's source pages (action rules, cameras, I/O
// modules, IP speakers, door controllers, transaction devices): a two-column table of the
// page's records grouped by recording server, a check box per row and a check-all box in the
// header. Each group may hold an "all" row: ticking it ticks and hides the group's member rows,
// unticking it unticks and shows them. The ids of the ticked rows of a type, in row order and
// hidden rows included, make the page's id text ("," between, empty when none).
//
// Subclasses give the records (SetRecords, then InitGridItem once per load), the icon, tool tip
// and status text of a row, and their own NextId and ValidatePage through NextFrom and
// ValidateSelection. Rows stay as built while the wizard lives. GUI thread only.

#include <QList>
#include <QMap>
#include <QMultiMap>

#include "apps/notification/NotifyBatchEditInfo.h"
#include "widget/window/BorvWizardPage.h"

class BorvCheckBoxHeaderView;
class BorvGroupFilterModel;
class BorvTable;
class NotifySettingsBatchDelegate;
class QStandardItem;
class QStandardItemModel;
class QPixmap;

namespace Json {
class Value;
}

class NotifyBatchSourcePage : public BorvWizardPage
{
    Q_OBJECT
public:
    // Pages after the event page, by id, and the wizard field that sends the flow to each.
    enum PAGE_ID
    {
        PAGE_EVENTS = 0,
        PAGE_ACTRULES = 1,
        PAGE_CAMERAS = 2,
        PAGE_IOMODULES = 3,
        PAGE_SPEAKERS = 4,
        PAGE_DOORS = 5,
        PAGE_TRANS = 6,
        PAGE_SCHEDULE = 7,
    };

    NotifyBatchSourcePage(int titleId, int headerId, int allType, const QList<int> &memberTypes,
                          QWidget *parent = nullptr);

    // Replaces the records (and so the rows InitGridItem builds).
    void SetRecords(const QList<NotifyBatchEditInfo> &records) { m_records = records; }
    const QList<NotifyBatchEditInfo> &GetRecords() const { return m_records; }
    // Appends a group row per new grouping id and a row per record.
    void InitGridItem();
    // The ids of the ticked rows of the type, joined by ",".
    QString GetSelectedIdString(int type) const;
    bool IsHeaderTicked() const;

    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    NotifySettingsBatchDelegate *GetDelegate() const { return m_delegate; }
    BorvCheckBoxHeaderView *GetHeaderView() const { return m_header; }
    // The model row of the k-th record (-1 when none).
    int RowOfRecord(int k) const;

    // The records of a profile list ("authCamList", "authIOList"): read from the last element to
    // the first and filed by groupingId in front of the same key, so they come grouped by server
    // and in array order; allType rows are named allName.
    static QList<NotifyBatchEditInfo> LoadAuthObjList(const Json::Value &list, int allType, const QString &allName);
    // Adds, for every grouping id of the map (or 0 when it is empty), an "all" record in front.
    static void AddAllRows(QMultiMap<int, NotifyBatchEditInfo> &map, int allType, const QString &allName);

public slots:
    void SlotCheckBoxClicked(const QModelIndex &index);
    void SlotHeaderClicked(int ColIdx);

protected:
    virtual QPixmap Icon(const NotifyBatchEditInfo &record) const = 0;
    virtual QString IconToolTip(const NotifyBatchEditInfo &record) const = 0;
    virtual QString StatusText(const NotifyBatchEditInfo &record) const = 0;
    virtual void SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const;
    // The first later source page whose field is true, from the given page on; else the
    // schedule page.
    int NextFrom(int firstPage) const;
    // Valid when the header is ticked or one of the id texts is not empty; else the message and
    // the result given.
    WIZARD_VALIDATE_RESULT ValidateSelection(bool hasIds, int messageId, WIZARD_VALIDATE_RESULT result);
    void ShowConnectionFailure();

    QList<NotifyBatchEditInfo> m_records;

private:
    void InitUi(int headerId);
    bool IsGroupRow(int row) const;

    int m_allType;
    QList<int> m_memberTypes;
    QMap<int, QStandardItem *> m_groupRows;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    NotifySettingsBatchDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
};
