#pragma once
// The abort flag of one connection search, shared by the finder, its stages and every test
// manager they create. Set and read on the GUI thread; SigAbort tells running requests and
// tests to stop (also emitted when the flag is cleared, which they ignore).

#include <QObject>

class AutoConnAborter : public QObject
{
    Q_OBJECT
public:
    explicit AutoConnAborter(QObject *parent = nullptr) : QObject(parent) {}

    void SetAbort(bool abort);
    bool ShouldAbort() const { return m_shouldAbort; }

signals:
    void SigAbort();

private:
    bool m_shouldAbort = false;
};
