#pragma once
// Stand-in: the joystick input worker (joystick control layer), which reports joysticks being
// plugged in and out. Replaced by that layer's worker; until then nothing is detected and the
// reports come only from whoever calls Plug (tests, the gallery). GUI thread only.

#include <QObject>
#include <QSet>

class JoystickWorker : public QObject
{
    Q_OBJECT
public:
    static JoystickWorker *GetInstance()
    {
        static JoystickWorker s_worker;
        return &s_worker;
    }
    bool IsPlugged() const { return !m_products.isEmpty(); }
    void Plug(bool plugged, const QString &productName)
    {
        if (plugged) {
            m_products.insert(productName);
        } else {
            m_products.remove(productName);
        }
        emit SigUpdateJoystickNotify(plugged, productName);
        emit SigShowJoystickPlugged(IsPlugged());
    }
    // Display title of a supported joystick model; empty for any other product.
    static QString TitleOf(const QString &productName)
    {
        return productName.startsWith(QLatin1String("VJ-")) ? productName.section(QLatin1Char(' '), 0, 0)
                                                            : QString();
    }

signals:
    void SigUpdateJoystickNotify(bool plugged, QString productName);
    void SigShowJoystickPlugged(bool plugged);

private:
    JoystickWorker() = default;
    QSet<QString> m_products;
};

// The display title of a supported joystick model; empty for any other product.
inline QString GetJoystickTitleByProductName(QString productName)
{
    return JoystickWorker::TitleOf(productName);
}
