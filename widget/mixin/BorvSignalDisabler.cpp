#include "widget/mixin/BorvSignalDisabler.h"

#include <QObject>
#include <QPointer>

namespace BorvSignalDisablerImpl {

// QObject::receivers() is protected. Naming it through a derived class gives a pointer to the
// base's member, which may be called on any QObject; casting the object itself to the derived
// class instead would be undefined behaviour (it is no such object).
struct ReceiverCount : public QObject
{
    static int Of(const QObject *object, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
        return (object->*receivers)(signal);
    }
};

}  // namespace BorvSignalDisablerImpl

BorvSignalDisabler::BorvSignalDisabler(QObject *sender, const char *signal, QObject *receiver,
                                       const char *method, Qt::ConnectionType type)
    : m_sender(sender), m_signal(signal), m_receiver(receiver), m_method(method), m_type(type)
{
    if (!m_sender || !m_signal || !m_receiver || !m_method) {
        return;
    }
    const int before = BorvSignalDisablerImpl::ReceiverCount::Of(m_sender, m_signal);
    if (QObject::disconnect(m_sender, m_signal, m_receiver, m_method)) {
        const int after = BorvSignalDisablerImpl::ReceiverCount::Of(m_sender, m_signal);
        m_cut = before > after ? before - after : 1;
    }
}

BorvSignalDisabler::~BorvSignalDisabler()
{
    if (!m_sender || !m_receiver) {
        return;
    }
    for (int i = 0; i < m_cut; ++i) {
        QObject::connect(m_sender, m_signal, m_receiver, m_method, m_type);
    }
}
