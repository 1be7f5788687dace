#pragma once
// The failed state of a system-settings tab whose load did not succeed: a line saying so and a
// "Retry" button; the tab sends its request again on SigRetry. GUI thread only.

#include <QWidget>

class BorvButton;
class QLabel;

class SysLoadFailedPanel : public QWidget
{
    Q_OBJECT
public:
    SysLoadFailedPanel(const QString &message, QWidget *parent = nullptr);

    void SetMessage(const QString &message);
    QString GetMessage() const;
    BorvButton *GetRetryButton() const { return m_retry; }
    void RetranslateUi();

signals:
    void SigRetry();

private:
    QLabel *m_message = nullptr;
    BorvButton *m_retry = nullptr;
};
