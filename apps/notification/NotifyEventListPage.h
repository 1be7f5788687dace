#pragma once
// The first page of the schedule batch-edit wizard: the recording server's event types that a
// batch schedule can take (not 6, 7, 13 nor 73, and only types with a title), grouped as listed,
// each with a check box. Reading the ticks publishes, as wizard fields, which source groups the
// ticked events concern ("blCameraGrpSelected", "blIoModuleGrpSelected",
// "blSpeakerGrpSelected", "blDoorGrpSelected", "blTransGrpSelected"); the next page is the first
// source page the ticks need (action rules for type 90), else the schedule page. GUI thread only.

#include <QList>

#include "storeutil/NotifySettingsEvent.h"
#include "widget/window/BorvWizardPage.h"

class BorvCheckBoxHeaderView;
class BorvGroupFilterModel;
class BorvTable;
class NotifySettingsBatchDelegate;
class QStandardItem;
class QStandardItemModel;

class NotifyEventListPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit NotifyEventListPage(const QList<NotifySettingsEvent> &events, QWidget *parent = nullptr);

    static bool IsShowEvent(const NotifySettingsEvent &event);
    bool IsEvtSelected(int group) const;
    bool IsActEvtSelected() const;
    // The ticked events in table order; publishes the five fields.
    QList<NotifySettingsEvent> GetSelEventList();
    QString GetSelEvtIdListStr();
    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    const QList<NotifySettingsEvent> &GetEvents() const { return m_events; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    NotifySettingsBatchDelegate *GetDelegate() const { return m_delegate; }
    // The model row of the k-th event (-1 when none).
    int RowOfEvent(int k) const;

private:
    void InitUi();
    void InitTable();
    void InitGridItem();
    QList<int> TickedRows() const;

    QList<NotifySettingsEvent> m_events;
    QList<QStandardItem *> m_groupItems;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    NotifySettingsBatchDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
};
