/*
 * Cascades by passing on index changes: a layer's currentIndexChanged reaches RefreshSubtree,
 * which makes the chosen item the root of the layer below and sets that layer's index, whose own
 * signal continues downwards. Where the index would not change, no signal comes, so the code calls
 * RefreshSubtree itself. Row insertions enter the same path from layer 0 but keep existing
 * choices. Without a model RefreshSubtree returns at once, so SetModel has to come first.
 */
#include "widget/input/BorvMultiLayerComboBoxes.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QLineEdit>

#include "widget/input/BorvComboBox.h"

BorvMultiLayerComboBoxes::BorvMultiLayerComboBoxes(int layers, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < layers; ++i) {
        auto *combo = new BorvComboBox(this);
        layout->addWidget(combo);
        m_layers.append(combo);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, i](int) { SlotComboBoxChanged(i); });
    }
}

void BorvMultiLayerComboBoxes::SetModel(QAbstractItemModel *model)
{
    // Without this, insertions into a replaced model would still refresh the cascade, and setting
    // the same model twice would connect it twice.
    if (m_model) {
        disconnect(m_model, &QAbstractItemModel::rowsInserted, this,
                   &BorvMultiLayerComboBoxes::SlotModelRowInserted);
    }
    // Stored before top->setModel, because the combo may change its index during that call and
    // RefreshSubtree then reads m_model.
    m_model = model;
    if (m_layers.isEmpty() || !model) {
        return;
    }
    BorvComboBox *top = m_layers.first();
    top->setModel(model);
    if (top->currentIndex() == 0) {
        // The index does not change below, so no signal would refill the lower layers.
        RefreshSubtree(0, true);
    }
    top->setCurrentIndex(0);
    connect(model, &QAbstractItemModel::rowsInserted, this, &BorvMultiLayerComboBoxes::SlotModelRowInserted);
}

BorvComboBox *BorvMultiLayerComboBoxes::GetComboBox(int layer) const
{
    return (layer >= 0 && layer < m_layers.size()) ? m_layers[layer] : nullptr;
}

QVariant BorvMultiLayerComboBoxes::GetComboBoxData(int layer) const
{
    BorvComboBox *combo = GetComboBox(layer);
    return combo ? combo->currentData(Qt::UserRole) : QVariant();
}

void BorvMultiLayerComboBoxes::RetranslateUi()
{
    for (BorvComboBox *combo : m_layers) {
        combo->RetranslateUi();
    }
}

void BorvMultiLayerComboBoxes::Reset()
{
    for (BorvComboBox *combo : m_layers) {
        combo->Reset();
    }
}

void BorvMultiLayerComboBoxes::Revert()
{
    for (BorvComboBox *combo : m_layers) {
        combo->Revert();
    }
}

bool BorvMultiLayerComboBoxes::IsDirty()
{
    for (BorvComboBox *combo : m_layers) {
        if (combo->IsDirty()) {
            return true;
        }
    }
    return false;
}

bool BorvMultiLayerComboBoxes::IsDefault()
{
    for (BorvComboBox *combo : m_layers) {
        if (!combo->IsDefault()) {
            return false;
        }
    }
    return true;
}

void BorvMultiLayerComboBoxes::CommitChange()
{
    for (BorvComboBox *combo : m_layers) {
        combo->CommitChange();
    }
}

QStringList BorvMultiLayerComboBoxes::GetConditionValue() const
{
    // With three layers and the last one disabled, the search starts at 2, skips it and answers
    // with layer 1 if that is enabled and has data.
    for (int i = m_layers.size() - 1; i >= 0; --i) {
        BorvComboBox *combo = m_layers[i];
        if (combo->isEnabled() && combo->currentData(Qt::UserRole).isValid()) {
            return combo->GetConditionValue();
        }
    }
    return QStringList();
}

bool BorvMultiLayerComboBoxes::IsUnderMouse(QPoint point) const
{
    bool under = false;
    for (BorvComboBox *combo : m_layers) {
        // The call stands left of ||, so every layer is asked even after one has answered true.
        under = combo->IsUnderMouse(point) || under;
    }
    return under;
}

void BorvMultiLayerComboBoxes::SlotComboBoxChanged(int Idx)
{
    RefreshSubtree(Idx, true);
}

void BorvMultiLayerComboBoxes::SlotModelRowInserted(const QModelIndex &, int, int)
{
    RefreshSubtree(0, false);
}

void BorvMultiLayerComboBoxes::RefreshSubtree(int layer, bool selectFirst)
{
    const int next = layer + 1;
    if (next >= m_layers.size() || layer < 0 || !m_model) {
        return;
    }
    BorvComboBox *current = m_layers[layer];
    QModelIndex parent;
    if (layer == 0) {
        parent = m_model->index(current->currentIndex(), 0, QModelIndex());
    } else {
        const QModelIndex root = current->rootModelIndex();
        if (!root.isValid()) {
            return;
        }
        parent = root.model()->index(current->currentIndex(), 0, root);
    }
    BorvComboBox *below = m_layers[next];
    if (parent.isValid() && parent.model()->hasChildren(parent)) {
        // Read before setModel, which resets the root; the comparison below needs the former one
        // to tell whether the parent item changed.
        const QModelIndex oldRoot = below->rootModelIndex();
        if (below->model() != parent.model()) {
            below->setModel(const_cast<QAbstractItemModel *>(parent.model()));
        }
        below->setRootModelIndex(parent);
        below->setEnabled(true);
        below->RetranslateUi();
        if (below->rootModelIndex() == oldRoot) {
            // With row 2 chosen under an unchanged parent, selectFirst moves to row 0 and the
            // signal refills the rest; without it row 2 stays. An index of -1 becomes 0 in both
            // cases.
            if (selectFirst && below->currentIndex() != 0) {
                below->setCurrentIndex(0);
            } else if (below->currentIndex() == -1) {
                below->setCurrentIndex(0);
            } else {
                // The choice below stays and sends no signal: refill further down directly.
                RefreshSubtree(next, selectFirst);
            }
        } else {
            below->setCurrentIndex(0);
        }
        return;
    }
    // An invalid or childless parent ends the cascade: every deeper layer is disabled, not just
    // the next, since their items hung from the old choice.
    for (int i = next; i < m_layers.size(); ++i) {
        BorvComboBox *combo = m_layers[i];
        combo->setEnabled(false);
        if (combo->isEditable() && combo->lineEdit()) {
            combo->lineEdit()->clear();
        }
        combo->setCurrentIndex(-1);
    }
}
