#pragma once
// A chip of the condition bar: "key:value" of one active filter condition with a small close
// button at its right. Closing it hides it and reports SigConditionButtonClosed; a root chip is
// not removed by the bar. The bar shortens chips that do not fit: a one-value chip becomes
// "..." with its former text as tooltip. Texts come from server names and are shown as plain
// text (no mnemonics, no markup). GUI thread only.

#include <QPushButton>
#include <QStringList>

class BorvConditionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvConditionButton(QWidget *parent = nullptr);
    BorvConditionButton(QString text, QWidget *parent);

    void SetKeyValue(const QString &key, const QStringList &values);
    void SetConditionValue(QString text);
    // Sets the shown text and adjusts the size.
    void setText(const QString &text);
    // The text as given, before any mnemonic escaping.
    QString GetText() const { return m_text; }
    QString GetKey() const { return m_key; }
    virtual QStringList GetValueList() const;
    void SetRootCondition(bool root);
    bool IsRootCondition() const { return m_root; }
    virtual void Elide();
    virtual bool IsElidable() const;
    // The room the chip needs in the bar's row.
    virtual int GetButtonWidth() const;
    virtual QString GetToolTipString() const;
    void UpdateToolTip();
    QPushButton *GetCloseButton() const { return m_closeButton; }

signals:
    void SigConditionButtonClosed(BorvConditionButton *pThis);
    void SigConditionKeyValueChanged();

public slots:
    void OnCloseButtonPressed();
    void SlotUpdateToolTip();
    virtual void SlotUpdateCloseBtnVisible();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *m_closeButton = nullptr;
    bool m_root = false;
    QString m_key;
    QString m_value;
    QString m_fullText;
    QString m_text;
    bool m_elided = false;
};
