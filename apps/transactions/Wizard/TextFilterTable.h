#pragma once
// The parsing rule of a POS device as an editable table on the data definition page: rows 0 to 2
// hold the start, end and cancel patterns with their match type, every further row a text rule
// (a line break, ignored, or text replaced) with a delete button. The start and end patterns and
// every text to find are required; the cancel pattern may be emptied (no cancel marker). A click on a text or action
// cell opens its editor (the open one is committed and closed first); edits go straight into the
// model, and every change of the rule is told by SigRuleChanged. The rule reads back as JSON or as
// a TransParsingRule; IsDirty compares it with the rule last committed. GUI thread only.

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>

#include <json/json.h>

#include "storeutil/TransParsingRule.h"
#include "widget/itemview/BorvTable.h"

class QStandardItemModel;
class TextFilterTableDelegate;

class TextFilterTable : public BorvTable
{
    Q_OBJECT
public:
    explicit TextFilterTable(QWidget *parent = nullptr);
    ~TextFilterTable() override;

    void SetParsingRule(const QString &rule);
    TransParsingRule GetParsingRule() const;
    Json::Value GetJsonParsingRule() const;
    void AppendNewRule();
    void SetLastEditingIndex(const QModelIndex &index);
    QModelIndex GetLastEditingIndex() const { return m_lastEditingIndex; }
    // False, with the editor of the first empty pattern or text opened, when one is empty or a
    // start, end or cancel regular expression does not compile (the editor marked with why).
    bool ValidateValue();
    // That editor after a refusing ValidateValue (named after its cell), while it is open; null
    // after one that passed.
    QWidget *GetInvalidField() const { return m_invalidField.data(); }
    bool IsDirty() const;
    void CommitChange();

    QStandardItemModel *GetModel() const { return m_model; }
    TextFilterTableDelegate *GetDelegate() const { return m_delegate; }

signals:
    void SigRuleChanged();
    void SigCommitEditor(const QModelIndex &Index);

public slots:
    void SlotDeleteItem(const QModelIndex &index);
    void SlotChangeItemEditor(const QModelIndex &index);

private:
    QPersistentModelIndex m_lastEditingIndex;
    QPointer<QWidget> m_invalidField;
    Json::Value m_committed;
    QStandardItemModel *m_model;
    TextFilterTableDelegate *m_delegate;
};
