#pragma once
// An editable combo box whose text is a colour ("#" and six hexadecimal digits) and whose pop-up
// is the colour picker menu instead of a list. Typing and picking keep text and swatches in step:
// every text change (typed, picked or set by SelectColor) is announced as SigTextChanged, moves
// the menu's chosen swatch, and, when the text is a legal colour, is announced as
// SigColorChanged. An illegal text shows the line edit's reason as tooltip. The revert protocol
// is the line edit's. The menu and its forty swatches are built when first needed (the pop-up
// opens or a caller asks for it), with the swatch of the text then chosen. GUI thread only.

#include "widget/input/BorvEditableComboBox.h"

class BorvColorPickerMenu;
class BorvLineEdit;

class BorvColorField : public BorvEditableComboBox
{
    Q_OBJECT
public:
    explicit BorvColorField(QWidget *parent = nullptr);

    void SelectColor(const QString &color);
    QString GetText() const;
    // The line edit's validation result (0 when legal).
    int Validate();
    void SetEditReadOnly(bool readOnly);

    BorvLineEdit *GetLineEdit() const;
    BorvColorPickerMenu *GetMenu() const;

    void showPopup() override;
    void hidePopup() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    void UpdateToolTip() override;

signals:
    void SigTextChanged(const QString &strColor);
    void SigColorChanged(const QString &strColor);

public slots:
    void SlotSetColor(const QString &strColor);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitUi();
    void InitSignal();
    BorvColorPickerMenu *EnsureMenu() const;

    BorvLineEdit *m_lineEdit = nullptr;
    mutable BorvColorPickerMenu *m_menu = nullptr;
    bool m_editorLegal = true;
    QString m_editorTip;
};
