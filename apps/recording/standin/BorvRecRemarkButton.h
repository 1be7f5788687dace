#pragma once
// STAND-IN: only the label-settings signal of the recording-label button, which the recording
// list forwards to its row delegate and its filter. Replaced by the recording feature widgets'
// label and comment button (BorvRecRemarkButton), which loads the server's label settings and
// emits the same signal whenever it loads or changes them; delete this file then.

#include <QList>
#include <QWidget>

#include "apps/recording/RecLabel.h"

class BorvRecRemarkButton : public QWidget
{
    Q_OBJECT
public:
    explicit BorvRecRemarkButton(QWidget *parent = nullptr) : QWidget(parent) { hide(); }

    // Takes a label list as if loaded from the server and announces it.
    void SetLabelSetting(const QList<RecLabel> &labels)
    {
        m_labels = labels;
        emit SigLabelSettingChanged(m_labels);
    }
    QList<RecLabel> GetLabelSetting() const { return m_labels; }

signals:
    void SigLabelSettingChanged(const QList<RecLabel> &labels);

public slots:
    void SlotReloadSetting() { emit SigLabelSettingChanged(m_labels); }

private:
    QList<RecLabel> m_labels;
};
