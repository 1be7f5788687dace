#pragma once
// The user-defined events of one POS device, a row each as the server keeps them: the event's
// number, whether its text is plain or a regular expression, and the text its raw data must
// match. A click on a type or text cell opens its editor. The events read back with the POS id
// they were loaded for; IsDirty compares them with the events last committed. GUI thread only.

#include <QPersistentModelIndex>
#include <QPointer>

#include <json/json.h>

#include "widget/itemview/BorvTable.h"

class QStandardItemModel;
class TransEventConfigDelegate;

class TransEventConfigTable : public BorvTable
{
    Q_OBJECT
public:
    explicit TransEventConfigTable(QWidget *parent = nullptr);
    ~TransEventConfigTable() override;

    void InitHeader();
    // A device has a fixed set of a few events; a reply's array is read up to this many.
    static constexpr int kMaxEvents = 64;
    // The rows of the events of an array (no row for anything else), at most kMaxEvents.
    void SetParsingRule(const Json::Value &events);
    void AddRow(const Json::Value &event);
    Json::Value GetParsingRule() const;
    void SetPosIdOnHost(int id);
    int GetPosIdOnHost() const { return m_posIdOnHost; }
    void SetLastEditingIndex(const QModelIndex &index);
    QModelIndex GetLastEditingIndex() const { return m_lastEditingIndex; }
    // False, with the first row whose regular expression does not compile made current and its
    // text editor opened, when there is one.
    bool ValidateValue();
    // That text editor after a refusing ValidateValue (marked, named after its event), while it
    // is open; null after one that passed.
    QWidget *GetInvalidField() const { return m_invalidField.data(); }
    bool IsDirty() const;
    void CommitChange();

    QStandardItemModel *GetModel() const { return m_model; }

public slots:
    void SlotChangeItemEditor(const QModelIndex &index);

private:
    QPersistentModelIndex m_lastEditingIndex;
    QPointer<QWidget> m_invalidField;
    Json::Value m_committed;
    int m_posIdOnHost = 0;
    QStandardItemModel *m_model;
    TransEventConfigDelegate *m_delegate;
};
