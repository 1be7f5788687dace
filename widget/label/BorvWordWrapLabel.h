#pragma once
// A frame that lays its text out itself, one line per slot of LineHeight pixels, wrapping at
// word boundaries (or anywhere in a word too long for a line). With smart line break each
// sentence starts a line when that needs no more lines than plain wrapping. An optional info
// icon follows the last line, or starts a line of its own when it does not fit.

#include <QFrame>
#include <QList>
#include <QPair>
#include <QPoint>

class BorvInfoIcon;

class BorvWordWrapLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE SetLineHeight)
public:
    // One laid-out line: (0, baseline) and the line's text.
    using Line = QPair<QPoint, QString>;
    using Layout = QList<Line>;

    BorvWordWrapLabel(const QString &text, QWidget *parent, bool withInfoIcon);
    explicit BorvWordWrapLabel(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);
    int LineHeight() const;
    void SetLineHeight(int height);
    void SetSmartLineBreak(bool on);
    void SetInfoIconToolTip(const QString &tip);
    BorvInfoIcon *InfoIcon() const { return m_infoIcon; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int LineNum() const;
    Layout LayoutText(int width) const;
    Layout LayoutText(int width, const QString &text, int top) const;
    Layout SmartLayout(int width, const QStringList &parts, int maxLines, int top) const;
    bool IsNewLineForInfoIcon(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_smartLineBreak = false;
    bool m_hasInfoIcon = false;
    bool m_lineHeightSet = false;
    int m_lineHeight = 0;
    QString m_text;
    BorvInfoIcon *m_infoIcon = nullptr;
};
