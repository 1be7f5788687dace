#pragma once
// The masked output channels of a view container: the points where channels that mask a
// window's video on a separate output are moved (when the window's content is resized or the
// window moves), shown and hidden (with the window's content) and given to outputs again (when
// the main dialog's screen settings change). This client drives no separate video output, so
// every hook has no effect; the handler keeps its connections so that one can be added without
// touching the containers. It reads the container's z-order through a reference and lives and
// dies with its container. GUI thread only.

#include <QObject>
#include <QPointer>

class BorvBaseWindow;
class BorvListener;

class MaskChnHandler : public QObject
{
    Q_OBJECT
public:
    explicit MaskChnHandler(const int &zorder);
    ~MaskChnHandler() override;

    // Follows the window: a listener on its content (resize, show, hide), one on the window
    // (move), and the main dialog's screen settings when there is a main dialog. Null does nothing.
    void RegListener(BorvBaseWindow *window);
    BorvBaseWindow *GetWindow() const;
    int GetZorder() const { return m_zorder; }

    void UpdateZOrder();

public slots:
    void SlotUpdateMaskChnGeo();
    void SlotShowMaskChn();
    void SlotHideMaskChn();
    void SlotUpdateMaskChnOutput();

private:
    QPointer<BorvBaseWindow> m_window;
    BorvListener *m_listener = nullptr;
    const int &m_zorder;
};
