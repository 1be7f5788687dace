#pragma once
// The "Label" condition of the detection result filter: an operator ("Include", data 1;
// "Exclude", data 2) above a label field whose modes are the default system labels by their
// type (People 1, Transportation 2, Animals 4, Tampering 8) and ten custom-label slots by the
// negative of their type (-1, -2, ... -512). Only the modes the server's label settings enable
// are shown (UpdateCustomLabel); hidden modes count for nothing. Its parameters: "labelOper",
// "systemLabel" (the OR of the selected system types) and "customLabel" (the OR of the selected
// custom types). When a label update leaves nothing selected it emits SigCancelFilterLabel, and
// the panel drops the condition. GUI thread only.

#include <QList>
#include <QWidget>

#include <json/json.h>

#include "apps/recording/RecLabel.h"
#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvMultiSelectField;

class VALabelFilter : public QWidget, public BorvRevertable, public BorvVarNameConditionData, public BorvUnderMouse
{
    Q_OBJECT
public:
    static constexpr int kOperInclude = 1;
    static constexpr int kOperExclude = 2;
    static constexpr int kCustomSlots = 10;

    explicit VALabelFilter(QWidget *parent);
    ~VALabelFilter() override;

    // BorvRevertable: the operator, then the label field.
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // BorvVarNameConditionData
    bool IsDeviceFilter() const override { return true; }
    QString GetConditionName() const override;
    // ["All labels"] with every shown mode selected, else the selected shown labels' texts; the
    // first entry is preceded by the operator's text and a blank.
    QStringList GetConditionValue() const override;

    bool IsUnderMouse(QPoint pos) const override;

    int GetAllModeCnt() const;
    // Shows the enabled labels of the server's settings, sorted as the label menus sort them:
    // with checkNew every one ticked, else those shown and ticked before keep their tick and
    // the others arrive unticked. Emits SigCancelFilterLabel when none is left ticked.
    void UpdateCustomLabel(const QList<RecLabel> &labels, bool checkNew);
    void GetUiFilterParams(Json::Value &params) const;
    // Keeps in a parameter set's "systemLabel" and "customLabel" only the labels shown now.
    void MaskShownLabels(Json::Value &params) const;
    void RetranslateUi();

    BorvComboBox *GetOperField() const { return m_oper; }
    BorvMultiSelectField *GetLabelField() const { return m_labels; }

signals:
    void SigCancelFilterLabel();

private:
    BorvComboBox *m_oper = nullptr;
    BorvMultiSelectField *m_labels = nullptr;
};
