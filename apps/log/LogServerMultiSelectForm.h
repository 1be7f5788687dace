#pragma once
// The second page's content of the log settings batch-edit wizard: the signed-in host ("Local
// Host", id 0, always first) and every recording server that is not in slave mode and is
// reachable (status 0 or 14), in ascending id, each with an "Apply" box; a keyword filter over
// the names (an empty result shows "No available items.") and an edit/preview switch (preview
// locks every box). Rebuilding unticks every box; the mode survives. GetSelectedCrvIds gives the
// ticked ids in row order joined by ",", also of rows the keyword hides (HasHiddenSelection says
// whether there are any). GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include "strings/BorvRetranslatable.h"

class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvFilterTextBar;
class BorvGroupFilterModel;
class BorvHintPanel;
class BorvKeywordFilter;
class BorvMenuButton;
class BorvTable;
class BorvTickButton;
class LogServerMultiSelectDelegate;
class QStackedLayout;
class QStandardItemModel;

class LogServerMultiSelectForm : public QWidget, public BorvRetranslatable
{
    Q_OBJECT
public:
    explicit LogServerMultiSelectForm(QWidget *parent);

    void RetranslateUi() override;
    void UpdateServerTable();
    QString GetSelectedCrvIds() const;
    // Whether a ticked server is hidden by the keyword.
    bool HasHiddenSelection() const;
    // Empties the keyword, so every row shows.
    void ClearKeyword();

    // Inspection (tests, gallery).
    int GetFormMode() const { return m_mode; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    LogServerMultiSelectDelegate *GetDelegate() const { return m_delegate; }
    BorvFilterTextBar *GetFilterBox() const { return m_filterBox; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    bool IsShowingHint() const;

signals:
    void SigToggleEdit(bool blEdit);

public slots:
    void SlotSetFormMode(int Mode);
    void SlotUpdateFilterKeyword(const QString &strKeyword);
    void SlotCheckToShowEmptyStyle();

private:
    void InitUi();

    int m_mode = 0;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvFilterTextBar *m_filterBox = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    LogServerMultiSelectDelegate *m_delegate = nullptr;
    QSharedPointer<BorvKeywordFilter> m_keyword;
};
