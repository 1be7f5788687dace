#pragma once
// The message banner under the login form (275 px wide): a word-wrapping text over a tinted
// background, with an info button at its right end whose tooltip holds the detail of an error.
// The dynamic property "Legal" is false for an error (red tint). While loading, the text is
// "Loading" followed by 0 to 3 dots, cycling every 1700 ms until StopLoading(). GUI thread only.

#include <QWidget>

class BorvBaseButton;
class QLabel;
class QTimeLine;

class LoginInfoLabel : public QWidget
{
    Q_OBJECT
public:
    explicit LoginInfoLabel(QWidget *parent = nullptr);

    void ShowLoading();
    void StopLoading();
    void ShowErrorMessage(const QString &message, const QString &detail);
    void ShowNormalMessage(const QString &message);
    void SetText(const QString &text);
    void SetLegal(bool legal);
    void SetButtonVisible(bool visible);
    void RetranslateUi();

    // For tests and the gallery.
    QString GetText() const { return m_shownText; }
    bool IsLegal() const;
    bool IsButtonVisible() const;
    QString GetDetail() const;
    QTimeLine *TimeLine() const { return m_timeLine; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void SlotLoadingStep(qreal value);

private:
    QLabel *m_label;
    BorvBaseButton *m_infoButton;
    QTimeLine *m_timeLine;
    QString m_loadingText;
    QString m_shownText;
};
