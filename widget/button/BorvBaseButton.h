#pragma once
// Base of every push button of the client: the kit's height, minimum width, font and cursor,
// never keyboard focus. Its text is elided at the right to the width it gets; the full text is
// kept, is the basis of the size hint and shows as tooltip when elided (or always with the
// always-tooltip flag).

#include <QPushButton>

class BorvBaseButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvBaseButton(QWidget *parent = nullptr, bool alwaysTooltip = false);
    BorvBaseButton(QString text, QWidget *parent = nullptr, bool alwaysTooltip = false);

    // Hides QAbstractButton::setText: stores the full text and shows it elided.
    void setText(const QString &text);
    QString GetCompleteText() const;

    QSize sizeHint() const override;

signals:
    void SigMouseEnter();
    void SigMouseLeave();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_fullText;
    bool m_alwaysTooltip = false;
};
