#pragma once
// The kit's check box: the kit's font, height and disabled look, revertable, and its text
// elided to the room it gets with the complete text as tooltip.

#include <QCheckBox>

#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox : public QCheckBox, public BorvRevertable
{
    Q_OBJECT
public:
    explicit BorvCheckBox(QWidget *parent = nullptr);
    BorvCheckBox(QString text, QWidget *parent = nullptr);

    // Hides QAbstractButton::setText: keeps the complete text and shows it elided where the
    // horizontal size policy cannot grow (Fixed or Maximum).
    void setText(const QString &text);
    QString GetCompleteText() const { return m_fullText; }
    bool GetDefault() const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowElided(int width);
    // The state a kept size hint was worked out for: what the style may size differently
    // without sending this box an event of its own.
    struct HintKey
    {
        qint64 icon = 0;
        QSize iconSize;
        int check = 0;
        bool enabled = false;
        bool down = false;
        bool hover = false;
        bool focus = false;
        bool operator==(const HintKey &other) const;
    };
    HintKey CurrentHintKey() const;

    // The size hint is kept until the text, font, style, polish, icon or a drawn state changes:
    // layouts ask for it many times while a window is built.
    mutable QSize m_hint;
    mutable HintKey m_hintKey;

    bool m_committed = false;
    QString m_fullText;
};
