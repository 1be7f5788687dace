#pragma once
// Named snapshots of the values of a page whose values sit in plain widgets. The page writes
// its values under their keys in SaveState(); an original snapshot is taken after loading and
// a current one whenever the page needs to know what changed. CompareState<T>(key) reads both
// values as T and tells whether they differ. Values of secret-named keys (password, token,
// key, ...) never reach the journal.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

class BorvStateSaver
{
public:
    virtual ~BorvStateSaver() {}

    virtual void SaveCurrentState();
    virtual void SaveOriginalState();
    // Takes a current snapshot, then returns it.
    virtual QHash<QString, QVariant> ExportState();
    // Writes each of the page's values into the hash under its key.
    virtual void SaveState(QHash<QString, QVariant> &state) = 0;

    QHash<QString, QVariant> GetCurrentState() const { return m_currentState; }
    QHash<QString, QVariant> GetOriginalState() const { return m_originalState; }
    // True once an original snapshot with values was taken.
    bool HasOriginalState() const { return m_originalTaken; }

    // True when the original and current values of the key, both read as T, differ. A key
    // missing from a snapshot is added there as an invalid value and reads as T's default.
    template <typename T>
    bool CompareState(const QString &key);

private:
    void LogDifference(const QString &key, const QVariant &original, const QVariant &current) const;

    QHash<QString, QVariant> m_currentState;
    QHash<QString, QVariant> m_originalState;
    bool m_originalTaken = false;
};

template <typename T>
bool BorvStateSaver::CompareState(const QString &key)
{
    const QVariant &current = m_currentState[key];
    const QVariant &original = m_originalState[key];
    if (current.value<T>() == original.value<T>()) {
        return false;
    }
    LogDifference(key, original, current);
    return true;
}

extern template bool BorvStateSaver::CompareState<QString>(const QString &);
extern template bool BorvStateSaver::CompareState<QDateTime>(const QString &);
extern template bool BorvStateSaver::CompareState<bool>(const QString &);
extern template bool BorvStateSaver::CompareState<int>(const QString &);
