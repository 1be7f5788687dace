#pragma once
// The placeholder a list shows while it has nothing to display: the skin's no-data picture
// centred above a grey, word-wrapped message that keeps a padding from the panel's left and right
// edges. It takes its message as a ready text and starts hidden: its owner shows it while the
// list is empty. GUI thread only.

#include <QWidget>

class QLabel;

class BorvListEmptyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BorvListEmptyPanel(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString GetText() const;

private:
    QLabel *m_pIconLabel = nullptr;
    QLabel *m_pTextLabel = nullptr;
};
