#pragma once
// The cells of the parsing-rule table (TextFilterTable): a line edit for the pattern or the text
// to find (column 0; it holds what is typed, an empty entry too: the cancel marker may be empty,
// every other cell is required), a choice of action (column 1: the two
// match types of a start, end or cancel row; line break, ignored or text with its quoted
// replacement for a text rule), and the delete button of text-rule rows (column 2). Writing an
// editor back stores the raw text beside the shown notation and emits SigRuleChanged only when
// the rule changed. Cells of the selected, hovered or edited row are framed as fields. A pattern
// editor is named after its column and row (NameCellEditor), so that a refusal that opens it says
// which pattern is missing; a marker's regular expression that does not compile marks its editor
// with the reason. GUI thread only.

#include <initializer_list>

#include "widget/itemview/BorvCancelBtnDelegateHelper.h"
#include "widget/itemview/BorvTableDelegate.h"

class BorvComboBox;
class BorvLineEdit;
class TextFilterTable;

// The replacement typed between double quotes: the text from the first double quote to the last
// one before the next ")", its quotes dropped and each run of inner quotes kept as one. Empty
// without such a part.
QString CaptureStringWithingQuotation(const QString &text);

class TextFilterTableDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    explicit TextFilterTableDelegate(TextFilterTable *table);
    ~TextFilterTableDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    virtual void PaintBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual BorvLineEdit *CreateLineEdit(QWidget *parent) const;
    // The background of an editable row's cell: the selected, edited or hovered row's colour and,
    // in its field columns, a field's frame (a choice column with the drop-down arrow). The POS
    // device's event table paints its rows the same way.
    static void PaintEditableRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                 int editingRow, int hoverRow, std::initializer_list<int> fieldColumns,
                                 int choiceColumn);
    virtual BorvComboBox *CreateComboBox(QWidget *parent, const QModelIndex &index) const;
    // Names the line editor of a table cell for a refusal: the column's title and, in brackets,
    // the text of the row's rowColumn cell (the rule's action, the event's name), as the page's
    // status line shows it; whatever the editor's last check gave as reason goes with it.
    static void NameCellEditor(BorvLineEdit *edit, const QModelIndex &index, int rowColumn);
    // Whether the pattern of index's row may be empty: only the cancel marker's (a device that
    // never cancels a transaction has none).
    static bool IsOptionalPattern(const QModelIndex &index);
    // Whether the start, end or cancel pattern of index's row is a regular expression that does
    // not compile (pattern: the raw text; a text rule's find text is plain and never one).
    static bool IsInvalidExpression(const QModelIndex &index, const QString &pattern);

    void SetLastEditingRow(int row);
    int GetLastEditingRow() const { return m_lastEditingRow; }
    BorvCancelBtnDelegateHelper *GetCancelHelper() { return &m_cancelHelper; }

signals:
    void SigRuleChanged() const;

public slots:
    void SlotCommitEditor(QWidget *pEditor);

private:
    void PaintCellText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    TextFilterTable *m_table;
    BorvCancelBtnDelegateHelper m_cancelHelper;
    int m_lastEditingRow = -1;
};
