#pragma once
// Stand-in for the camera vendor and model database of the camera capabilities: an empty
// database whose only operations are the Reset the stores run at sign-out and the preload of
// every sign-in (inert). Replaced by the camera capability model (vendor and model lists,
// capability requests), which keeps this class name, its Reset() and SlotPreload(). GUI thread.

#include <QObject>

class CameraVendorInfo : public QObject
{
    Q_OBJECT
public:
    explicit CameraVendorInfo(QObject *parent = nullptr);
    ~CameraVendorInfo() override;

    // Forgets what was loaded for the signed-in server; this stand-in holds nothing.
    void Reset();
    // How often Reset ran (the registry's reset order is tested through it).
    int GetResetCount() const { return m_resetCount; }

public slots:
    // Loads the database at sign-in; this stand-in has nothing to load.
    void SlotPreload() {}

private:
    int m_resetCount = 0;
};
