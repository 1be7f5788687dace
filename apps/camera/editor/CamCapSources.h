#pragma once
// The three capability sources of a camera editor: the model database's (UpnpCapInfo, preloaded
// with the vendor list when made), ONVIF's (also for generic models) and the user-defined
// source's (a stream or a file). Each is made on first request, as a child of the editor and
// bound to it; `made` is then called with it, so that the editor connects its answers to its
// own slots (they read sender()). The full and the quick editor hold one each.
//
// Suited picks the source that suits the camera chosen in the editor's brand and source type
// fields; Forget cuts the sources off from the editor without deleting them (a page may still
// hold one; they go with the editor), so that the next request makes fresh ones. Not a QObject;
// GUI thread only.

#include <functional>

class AbstractCameraEdit;
class CameraCapInfo;
class OnvifCapInfo;
class QObject;
class UpnpCapInfo;
class UserDefinedCapInfo;

class CamCapSources
{
public:
    using Made = std::function<void(CameraCapInfo *record)>;

    // owner: the editor's object, parent of the sources; editor: the same editor's fields.
    CamCapSources(QObject *owner, AbstractCameraEdit *editor, Made made);

    UpnpCapInfo *Upnp();
    OnvifCapInfo *Onvif();
    UserDefinedCapInfo *UserDefined();
    // The sources as they are, null while not made.
    UpnpCapInfo *UpnpIfMade() const { return m_upnp; }
    OnvifCapInfo *OnvifIfMade() const { return m_onvif; }
    UserDefinedCapInfo *UserDefinedIfMade() const { return m_user; }

    // ONVIF for a generic or ONVIF camera, the user-defined source for a stream or file, else the
    // model database's (made when needed); a switch away from current is logged.
    CameraCapInfo *Suited(CameraCapInfo *current);
    // Files a source handed from outside under its kind (0 model database, 1 ONVIF, 2
    // user-defined) and binds it to the editor.
    void Adopt(CameraCapInfo *info);
    // The journal line of a refresh with record (by its kind, or unknown).
    void LogRefresh(CameraCapInfo *record) const;
    // Every source made is cut off from the owner's connections and forgotten (not deleted).
    void Forget();

private:
    QObject *m_owner;
    AbstractCameraEdit *m_editor;
    Made m_made;
    UpnpCapInfo *m_upnp = nullptr;
    OnvifCapInfo *m_onvif = nullptr;
    UserDefinedCapInfo *m_user = nullptr;
};
