#pragma once
// Request owners that run an action once the reply is in: ActionHolderBase is what a reply
// handler looks for, ObjectActionHolder calls a member of its object, and only while that object
// still exists (a reply for a closed player does nothing). GUI thread.

#include <QPointer>

#include "webapi/Destructible.h"

class ActionHolderBase : public Destructible
{
public:
    virtual void DoAction() = 0;
};

template <class T>
class ObjectActionHolder : public ActionHolderBase
{
public:
    typedef void (T::*Action)();

    ObjectActionHolder(T *object, Action action) : m_object(object), m_action(action) {}

    void DoAction() override
    {
        if (T *object = m_object.data()) {
            (object->*m_action)();
        }
    }

private:
    QPointer<T> m_object;
    Action m_action;
};
