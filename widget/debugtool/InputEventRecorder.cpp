#include "widget/debugtool/InputEventRecorder.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "widget/window/MainDialogBase.h"

InputEventRecorder::InputEventRecorder() : QObject(nullptr)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&InputEventRecorder::SlotReplay));
}

InputEventRecorder::~InputEventRecorder() = default;

void InputEventRecorder::SlotRecord()
{
    m_recording.clear();
    qApp->installEventFilter(this);
    m_startTime = m_clock ? m_clock() : QDateTime::currentDateTime();
    m_elapsed.start();
}

void InputEventRecorder::SlotStop()
{
    qApp->removeEventFilter(this);
    m_timer.stop();
}

void InputEventRecorder::SlotReplay(float speedFactor)
{
    if (m_recording.empty()) {
        emit SigReplayDone();
        return;
    }
    m_replayIndex = 0;
    m_heldButtons = Qt::NoButton;
    m_speedFactor = speedFactor;
    m_timer.start(0);
}

int InputEventRecorder::OffsetFrom(const QDateTime &start, const QDateTime &now)
{
    const qint64 days = start.date().daysTo(now.date());
    return int(days * 86400000LL + start.time().msecsTo(now.time()));
}

int InputEventRecorder::NextInterval(int previousOffset, int nextOffset, float speedFactor)
{
    const int gap = nextOffset - previousOffset;
    return gap < 1 ? 0 : int(gap * speedFactor);
}

QWindow *InputEventRecorder::TargetWindow() const
{
    if (m_target) {
        return m_target;
    }
    MainDialogBase *main = GetMainDialog();
    return main ? main->windowHandle() : nullptr;
}

void InputEventRecorder::SlotReplay()
{
    if (m_replayIndex < 0 || m_replayIndex >= int(m_recording.size())) {
        emit SigReplayDone();
        return;
    }
    const EventDelivery &delivery = m_recording[size_t(m_replayIndex)];
    ++m_replayIndex;
    QWindow *window = TargetWindow();
    const QEvent::Type type = delivery.event->type();
    if (window && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                   type == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(delivery.event.data());
        const QPoint global(qRound(mouse->screenPos().x()), qRound(mouse->screenPos().y()));
        const QPoint point = window->mapFromGlobal(global);
        // Delivered to the window as the platform would: it picks the widget under the point and
        // keeps the grab of a pressed button.
        if (type == QEvent::MouseButtonPress) {
            m_heldButtons |= mouse->button();
        } else if (type == QEvent::MouseButtonRelease) {
            m_heldButtons &= ~mouse->button();
        }
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : mouse->button();
        QMouseEvent replayed(type, point, window->mapToGlobal(point), button, m_heldButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &replayed);
    }
    if (m_replayIndex >= int(m_recording.size())) {
        emit SigReplayDone();
        return;
    }
    m_timer.start(NextInterval(delivery.offset, m_recording[size_t(m_replayIndex)].offset, m_speedFactor));
}

bool InputEventRecorder::IsSecretInput(QObject *watched)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit) {
        edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }
    return edit && edit->echoMode() != QLineEdit::Normal;
}

bool InputEventRecorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A key a password field does not take travels on to its parents as the same event.
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool travelling = event == m_secretEvent && m_secretWidget && widget &&
                                (widget == m_secretWidget || widget->isAncestorOf(m_secretWidget));
        if (travelling || IsSecretInput(watched)) {
            if (!travelling) {
                m_secretEvent = event;
                m_secretWidget = widget;
            }
            return false;
        }
        m_secretEvent = nullptr;
    }
    if (QEvent *copy = CloneEvent(event)) {
        EventDelivery delivery;
        delivery.offset = m_clock ? OffsetFrom(m_startTime, m_clock()) : int(m_elapsed.elapsed());
        delivery.event.reset(copy);
        m_recording.push_back(delivery);
    }
    return false;
}

QEvent *InputEventRecorder::CloneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *copy = new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                   key->isAutoRepeat(), ushort(key->count()));
        copy->setTimestamp(key->timestamp());
        return copy;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *copy = new QMouseEvent(mouse->type(), mouse->localPos(), mouse->windowPos(), mouse->screenPos(),
                                     mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->source());
        copy->setTimestamp(mouse->timestamp());
        return copy;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        auto *copy = new QWheelEvent(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                                     wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                                     wheel->inverted(), wheel->source());
        copy->setTimestamp(wheel->timestamp());
        return copy;
    }
    default:
        return nullptr;
    }
}

void InputEventRecorder::Save(const QString &path)
{
    // No file format for recordings yet: the file is created or emptied.
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void InputEventRecorder::Load(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        m_recording.clear();
    }
}
