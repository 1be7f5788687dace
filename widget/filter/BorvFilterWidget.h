#pragma once
// The drop-down filter panel of the list apps: it floats under its filter button, holds columns
// of condition rows (a caption or an enabling check box above the condition's editor) and an
// "OK" and a "Cancel" button.
//
// Contract: the rows are edited freely; only "OK" commits them, and only while every ticked
// line-edit condition validates (else the panel stays open, nothing is emitted, and the first
// refused field takes the focus with its reason beside it). Every way
// of closing the panel reverts uncommitted edits, so the rows show the committed values
// whenever the panel is closed. The owner rebuilds its request JSON from the rows on
// SigUpdateCommittedParams (after "OK", Reset and a closed condition button) and keeps it with
// SetCommittedParams; it reloads on SigFilterChanged, and on SigFilterClear (a root condition
// was closed) treats the filter as cleared. SetConditionButtons() turns the committed rows into
// condition buttons; closing one resets its row. Editors take part in what they implement:
// BorvRevertable (commit, revert, reset, dirty), BorvVarNameConditionData (buttons, names),
// BorvLineEdit (validation), BorvUnderMouse (presses on their own pop-ups keep the panel open).
// GUI thread only.

#include <functional>
#include <QList>
#include <QMap>
#include <QPointer>

#include <json/json.h>

#include "widget/filter/FilterComponentSet.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBlueButton;
class BorvCheckBox;
class BorvConditionBar;
class BorvConditionButton;
class BorvWhiteButton;
class QHBoxLayout;
class QLineEdit;
class QTimeLine;
class QVBoxLayout;

class BorvFilterWidget : public BorvFloatMenu, public BorvRevertable
{
    Q_OBJECT
public:
    // parent: the filter button (a checkable push button) or a container; it becomes the
    // panel's dependent widget. animated: slide the panel open and closed.
    BorvFilterWidget(QWidget *parent, bool animated = false);

    // Adds a condition row at the bottom of a column (columns up to it are created). noStretch
    // is for a column's last row: the editor takes the column's remaining height.
    void AddFilterWidget(int column, int stringId, QWidget *widget, bool checkable, bool noStretch = false);
    // The widget that holds a column's rows, made with the columns before it when missing. A row's
    // editor made with it as parent is not moved between parents when added (a move restyles the
    // editor's whole tree).
    QWidget *GetColumnWidget(int column);
    void SetFieldWidth(int width);
    void SetFilterUIOffset(int offset);
    void SetShowCamIrrelative(bool show);
    void SetCommittedParams(const Json::Value &params);
    Json::Value GetCommittedParams() const;
    void ProcCommitChange();

    BorvCheckBox *GetFilterCheckbox(QWidget *widget) const;
    void SetCompCheckEnable(QWidget *widget, bool gated);
    void SetCompCheckBoxCheck(QWidget *widget, bool checked);
    void SetCompCheckBoxEnabled(QWidget *widget, bool enabled);
    // Ticks exactly the boxes whose editors are enabled.
    void UpdateCheckBox();
    void ClearInvalid();
    bool IsFilterValid();
    // A further check of the rows together, run at OK after IsFilterValid: false keeps the
    // panel open with nothing committed (the check shows why).
    void SetApplyCheck(std::function<bool()> check) { m_applyCheck = std::move(check); }
    // Whether some row counts as applied (its revertable header, else its editor, not default).
    bool IsApply();
    // The row whose field takes the text typed at the filter button (which looks like a search
    // field): typing there opens the panel, ticks the row, focuses its field and adds the text at
    // its cursor; nothing is committed before "OK". A button that takes no focus leaves the
    // focus to the panel it opens, which hands typed text to the row the same way.
    void SetKeywordField(QLineEdit *field);
    void TypeKeyword(const QString &text);

    virtual void RetranslateUi();
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    // Rewrites a value text before it goes on a button; the base leaves both unchanged.
    virtual void RemapConditionValue(QString &name, QString &value);

    // Rebuilds the bar's buttons from the rows; nothing for a null bar.
    void SetConditionButtons(BorvConditionBar *bar);
    // The button of row index, null when the row yields none.
    BorvConditionButton *CreateConditionButton(int index);

    void Show();
    void Hide();
    void AdjustPos() override;
    bool IsUnderMouse(const QPoint &globalPos) override;

    const QList<FilterComponentSet> &GetComponentSets() const { return m_sets; }
    int GetColumnCount() const { return m_columnLayouts.size(); }
    QVBoxLayout *GetColumnLayout(int column) const { return m_columnLayouts.value(column); }
    BorvBlueButton *GetOkButton() const { return m_okButton; }
    BorvWhiteButton *GetCancelButton() const { return m_cancelButton; }

signals:
    void SigUpdateCommittedParams();
    void SigFilterChanged();
    void SigFilterClear();

public slots:
    void SlotShowHide();
    void SlotConditionRemoved(BorvConditionButton *pButton);
    void SlotProcFilter();
    void SlotAnimation(int Frame);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<bool()> m_applyCheck;
    void InitUi();
    void InitAnimation();
    void InvokeRevertableFunc(void (BorvRevertable::*func)());
    int FindSet(const QWidget *widget) const;
    void AddColumn();

    bool m_needsSizing = false;
    bool m_animated = false;
    int m_fieldWidth = 271;
    int m_uiOffset = 0;
    bool m_showCamIrrelative = false;
    QTimeLine *m_timeLine = nullptr;
    QHBoxLayout *m_columnsLayout = nullptr;
    BorvBlueButton *m_okButton = nullptr;
    BorvWhiteButton *m_cancelButton = nullptr;
    QList<QVBoxLayout *> m_columnLayouts;
    QList<FilterComponentSet> m_sets;
    QMap<BorvConditionButton *, int> m_buttonMap;
    Json::Value m_committedParams;
    QPointer<QLineEdit> m_keywordField;
};
