#pragma once
// A one-line label that elides its text at the right to the width it gets. The complete text
// is kept, is the basis of the size hint and shows as tooltip while elided (or always with the
// force-tip flag). Texts are plain by default: names and server texts show exactly as written,
// whatever characters they hold. A caller who wants markup says so with
// setTextFormat(Qt::RichText), or Qt::AutoText to let Qt guess; markup is shown unelided.

#include <QLabel>
#include <QVariant>

#include <type_traits>

#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"

class BorvElideLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool Highlight READ GetHighlight WRITE SetHighlight)
public:
    explicit BorvElideLabel(QWidget *parent = nullptr);
    BorvElideLabel(const QString &text, QWidget *parent = nullptr);

    QString GetCompleteText() const;
    void SetEmptyText(const QString &text);
    QString GetEmptyText() const;
    void SetForceTip(bool force);
    void SetHighlight(bool highlight);
    bool GetHighlight() const;
    void SetData(QVariant data);
    QVariant GetData() const;
    // Hides QLabel::setTextFormat: the format of the texts the caller gives.
    void setTextFormat(Qt::TextFormat format);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    QSize sizeForWidth(int width) const;

public slots:
    // Hides QLabel::setText.
    void setText(QString strText);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool IsRich(const QString &text) const;
    bool UsesLabelSizing() const;

    bool m_forceTip = false;
    bool m_textEmpty = false;
    bool m_highlight = false;
    QString m_emptyText;
    QVariant m_data;
    QString m_completeText;
    Qt::TextFormat m_format = Qt::PlainText;
};

// Shows text elided at the right to the widget's width less margin and always sets the complete
// text as tooltip (the wrapping rich form with richTip). Buttons of the kit take the text
// through BorvBaseButton::setText; labels show it as plain text.
template <typename T>
void SetElidedText(const QString &text, T *widget, int margin, bool richTip)
{
    if (!widget) {
        return;
    }
    const int available = widget->width() - margin;
    const QString shown = widget->fontMetrics().elidedText(text, Qt::ElideRight, available);
    if constexpr (std::is_base_of<BorvBaseButton, T>::value) {
        widget->BorvBaseButton::setText(shown);
    } else if constexpr (std::is_base_of<QLabel, T>::value) {
        widget->QLabel::setTextFormat(Qt::PlainText);
        widget->QLabel::setText(shown);
    } else {
        widget->setText(shown);
    }
    widget->setToolTip(richTip ? RichToolTip(text) : PlainToolTip(text));
}
