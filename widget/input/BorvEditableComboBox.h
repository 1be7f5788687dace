#pragma once
// A combo box whose text is typed into a validating line edit (installed by the owner with
// setLineEdit after setEditable(true)). The editor's own checks and the box's rules are merged:
// an illegal editor makes the box illegal at once and lends it its message as tooltip; a legal
// editor hands the decision back to the combo-box rules. In the default mode the typed text
// must name an item (another text is undone on focus-out) and the revert protocol works on the
// index; with EnableCheckText(false) any text is kept and the protocol works on the text.
// GUI thread only.

#include "widget/input/BorvComboBox.h"

class BorvEditableComboBox : public BorvComboBox
{
    Q_OBJECT
public:
    explicit BorvEditableComboBox(QWidget *parent = nullptr);

    void EnableCheckText(bool check);
    bool IsCheckText() const;
    // Must be a BorvLineEdit; the box takes ownership.
    void setLineEdit(QLineEdit *edit);
    // The tip widget's tooltip; also pushes the box's legality and the text to the editor.
    void setToolTip(const QString &tip);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    void UpdateToolTip() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void SlotLineEditValidated(bool blLegal, QString strToolTip);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_checkText = true;
    bool m_editorLegal = true;
    QString m_editorToolTip;
    QString m_oriText;
};
