#pragma once
// A check box whose text wraps over several lines; a click on the text toggles the box. Its
// revertable operations are those of the check box.

#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class BorvWordWrapLabel;
class QVBoxLayout;

class BorvWordWrapCheckBox : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    BorvWordWrapCheckBox(const QString &text, QWidget *parent, bool withInfoIcon);
    explicit BorvWordWrapCheckBox(QWidget *parent = nullptr);

    void SetChecked(bool checked);
    bool IsChecked() const;
    void SetText(const QString &text);
    void SetInfoIconToolTip(const QString &tip);
    void SetSpacing(int spacing);
    BorvCheckBox *CheckBox() const { return m_checkBox; }
    BorvWordWrapLabel *Label() const { return m_label; }
    void SetLineHeight(int height);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

signals:
    void SigToggled(bool blChecked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *m_checkBoxColumn = nullptr;
    QVBoxLayout *m_labelColumn = nullptr;
    BorvCheckBox *m_checkBox = nullptr;
    BorvWordWrapLabel *m_label = nullptr;
};
