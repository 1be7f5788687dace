#pragma once
// Waits until each of a set of signals of several senders has fired at least once, then emits
// SigAllFinished once and deletes itself at the next turn of the event loop. Signals are named in
// the form SIGNAL() gives ("2SigLoadDone()"); each counts once (its connection goes when it
// fires). A signal its sender does not have is refused when added (logged, AddSignal false), so
// that the collector never waits for one that cannot come. Add every signal before any can fire.
// GUI thread only.

#include <QHash>
#include <QMetaObject>
#include <QObject>

class SignalCollector : public QObject
{
    Q_OBJECT
public:
    explicit SignalCollector(QObject *parent = nullptr);
    ~SignalCollector() override;

    // False (and nothing watched) when the sender has no such signal.
    bool AddSignal(const char *signal, QObject *sender);
    // Signals still waited for.
    int PendingCount() const;

signals:
    void SigAllFinished();

public slots:
    void SlotReviceSignal();

private:
    // Per sender, the signals not fired yet by their index in the sender's meta-object.
    QHash<QObject *, QHash<int, QMetaObject::Connection>> m_pending;
};
