#pragma once
// Chooses one item of a tree model through a stack of cascading combo boxes: layer 0 lists the
// top-level items, every further layer the children of the item chosen in the layer above.
// Choosing an item refills the layers below it (their first item chosen); a layer whose parent
// item has no children is disabled and emptied. Rows inserted into the model refresh the cascade
// from the top while keeping the choices whose parents did not change. As a revertable field and
// filter condition it passes the calls on to its layers, top to bottom; the condition is the
// deepest enabled choice with data. GUI thread only; the model is not owned.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class QAbstractItemModel;
class QModelIndex;

class BorvMultiLayerComboBoxes : public QWidget,
                                 public BorvRevertable,
                                 public BorvVarNameConditionData,
                                 public BorvUnderMouse
{
    Q_OBJECT
public:
    BorvMultiLayerComboBoxes(int layers, QWidget *parent = nullptr);

    void SetModel(QAbstractItemModel *model);
    BorvComboBox *GetComboBox(int layer) const;
    QVariant GetComboBoxData(int layer) const;
    void RetranslateUi();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint point) const override;

public slots:
    void SlotComboBoxChanged(int Idx);
    void SlotModelRowInserted(const QModelIndex &ParentIndex, int Start, int End);

private:
    void RefreshSubtree(int layer, bool selectFirst);

    QPointer<QAbstractItemModel> m_model;
    QList<BorvComboBox *> m_layers;
};
