#pragma once
// A word-wrapping label that reports the height it needs. With a tracked widget and a ratio it
// wraps to that fraction of the tracked widget's width (less its own margins and the tracked
// widget's layout margins) and follows the tracked widget's resizes; the ratio -100.0 turns
// that off and the label wraps to its own width.

#include <QFont>
#include <QLabel>
#include <QString>

class BorvListener;
class QResizeEvent;

class BorvWrapLabel : public QLabel
{
    Q_OBJECT
public:
    enum SizeHintPoicy
    {
        POLICY_FIT_TEXT = 0,
        POLICY_FULL_WIDTH = 1,
    };
    static constexpr float kAutoWrapOff = -100.0f;

    explicit BorvWrapLabel(QWidget *parent = nullptr, SizeHintPoicy policy = POLICY_FIT_TEXT);
    BorvWrapLabel(QString text, QWidget *parent);
    BorvWrapLabel(QWidget *parent, QWidget *tracked, float ratio);

    void EnableAutoWrap(QWidget *tracked, float ratio);
    int GetLineCount(int width, const QString &text) const;
    virtual int GetBaseHeight() const;
    virtual int GetIncrementHeight() const;

    QWidget *TrackedWidget() const { return m_tracked; }
    float Ratio() const { return m_ratio; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    void SlotTrackWidgetResized(QWidget *pResizeWidget, QResizeEvent *pEvent);

private:
    // What sizeHint measured last: the text's plain words and their width in that font, and the
    // number of lines they take at linesWidth.
    struct Measure
    {
        bool valid = false;
        QString text;
        QFont font;
        QString plain;
        int natural = 0;
        int linesWidth = -1;
        int lines = 0;
    };

    QWidget *m_tracked = nullptr;
    mutable Measure m_measure;
    float m_ratio = 0.0f;
    BorvListener *m_listener = nullptr;
    SizeHintPoicy m_policy = POLICY_FIT_TEXT;
};
