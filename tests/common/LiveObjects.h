#pragma once
// The QObjects of this process that are alive, for tests and benchmarks that open and close a
// window several times and look for what each opening leaves behind (a timer, a model or a
// window that outlives it). Start() hooks Qt's object creation and destruction (Qt's own hooks
// for tools, one watcher a process); Mark() starts a new round; LeftSinceMark() names, by class,
// the objects made since the last Mark that are still alive; ForEachAlive() visits every object
// made since Start that is still alive. Objects of every thread count.
//
//     LiveObjects::Start();
//     open and close once; LiveObjects::Mark();
//     open and close again;
//     QCOMPARE(LiveObjects::LeftSinceMark(), {});

#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtGlobal>

// Qt's table of hooks (qhooks_p.h): its slots 3 and 4 are called at each QObject's creation and
// destruction.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace LiveObjects {

constexpr int kAddHook = 3;
constexpr int kRemoveHook = 4;

struct State
{
    QMutex mutex;
    QSet<QObject *> sinceMark;
    QSet<QObject *> alive;
    bool started = false;
};

inline State &Shared()
{
    static State *state = new State;
    return *state;
}

inline void Added(QObject *object)
{
    State &state = Shared();
    QMutexLocker lock(&state.mutex);
    state.sinceMark.insert(object);
    state.alive.insert(object);
}

inline void Removed(QObject *object)
{
    State &state = Shared();
    QMutexLocker lock(&state.mutex);
    state.sinceMark.remove(object);
    state.alive.remove(object);
}

// False where another watcher holds Qt's hooks.
inline bool Start()
{
    State &state = Shared();
    if (state.started)
        return true;
    if (qtHookData[kAddHook] || qtHookData[kRemoveHook])
        return false;
    qtHookData[kAddHook] = reinterpret_cast<quintptr>(&Added);
    qtHookData[kRemoveHook] = reinterpret_cast<quintptr>(&Removed);
    state.started = true;
    return true;
}

inline void Mark()
{
    State &state = Shared();
    QMutexLocker lock(&state.mutex);
    state.sinceMark.clear();
}

// Class name -> how many of its objects made since the mark are alive. GUI thread: the class is
// read from each object, which must not be going meanwhile.
inline QMap<QString, int> LeftSinceMark()
{
    State &state = Shared();
    QMutexLocker lock(&state.mutex);
    QMap<QString, int> left;
    for (QObject *object : qAsConst(state.sinceMark))
        ++left[QString::fromLatin1(object->metaObject()->className())];
    return left;
}

inline int CountSinceMark()
{
    State &state = Shared();
    QMutexLocker lock(&state.mutex);
    return state.sinceMark.size();
}

// Calls visit with each object made since Start that is still alive. GUI thread, at rest: an
// object of another thread may be going meanwhile, so visit reads only what its thread allows.
// The list is copied first, so that visit may make and delete objects.
template <typename Visit>
void ForEachAlive(Visit visit)
{
    State &state = Shared();
    QList<QObject *> objects;
    {
        QMutexLocker lock(&state.mutex);
        objects = state.alive.values();
    }
    for (QObject *object : qAsConst(objects)) {
        {
            QMutexLocker lock(&state.mutex);
            if (!state.alive.contains(object))
                continue;
        }
        visit(object);
    }
}

}  // namespace LiveObjects
