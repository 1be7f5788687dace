/*
 * Keeps up to one capability record of each kind (UPnP, ONVIF, user defined) for a camera editor
 * and picks the one that suits its current camera. A record is made when first asked for, tied to
 * the editor and then announced through m_made. Adopt puts a record made elsewhere into its slot,
 * and Forget empties the slots so that the next request starts afresh.
 */
#include "apps/camera/editor/CamCapSources.h"

#include <initializer_list>

#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"

CamCapSources::CamCapSources(QObject *owner, AbstractCameraEdit *editor, Made made)
    : m_owner(owner), m_editor(editor), m_made(std::move(made))
{
}

UpnpCapInfo *CamCapSources::Upnp()
{
    if (!m_upnp) {
        m_upnp = new UpnpCapInfo(m_owner);
        m_upnp->SetCameraEdit(m_editor);
        // Needs the editor set above, and runs before m_made so that the receiver gets a record
        // already preloaded for the vendor.
        m_upnp->PreloadCap(m_editor->GetVendorInfo());
        if (m_made)
            m_made(m_upnp);
    }
    return m_upnp;
}

OnvifCapInfo *CamCapSources::Onvif()
{
    if (!m_onvif) {
        m_onvif = new OnvifCapInfo(m_owner);
        m_onvif->SetCameraEdit(m_editor);
        if (m_made)
            m_made(m_onvif);
    }
    return m_onvif;
}

UserDefinedCapInfo *CamCapSources::UserDefined()
{
    if (!m_user) {
        m_user = new UserDefinedCapInfo(m_owner);
        m_user->SetCameraEdit(m_editor);
        if (m_made)
            m_made(m_user);
    }
    return m_user;
}

// Generic cameras share the ONVIF record, and UPnP is the fallback for the rest. current affects
// just the log line, not the choice.
CameraCapInfo *CamCapSources::Suited(CameraCapInfo *current)
{
    if (m_editor->IsCurrentCameraGeneric() || m_editor->IsCurrentCameraOnvif()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to onvif");
        return Onvif();
    }
    if (m_editor->IsCurrentCameraUserDefined()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to user defined");
        return UserDefined();
    }
    CameraCapInfo *upnp = Upnp();
    if (upnp != current)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Switching cap to upnp");
    return upnp;
}

void CamCapSources::Adopt(CameraCapInfo *info)
{
    switch (info->GetCapType()) {
        case 0:
            // A record whose class does not match its type number casts to null, which leaves the
            // slot empty for the getter to fill.
            m_upnp = qobject_cast<UpnpCapInfo *>(info);
            break;
        case 1:
            m_onvif = qobject_cast<OnvifCapInfo *>(info);
            break;
        case 2:
            m_user = qobject_cast<UserDefinedCapInfo *>(info);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Set cap info unhandled cap type [%d]",
                     info->GetCapType());
            break;
    }
    info->SetCameraEdit(m_editor);
}

void CamCapSources::LogRefresh(CameraCapInfo *record) const
{
    // The null test comes first because an empty slot is null too: a null record would otherwise
    // be reported as UPnP.
    if (record && record == m_upnp)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with upnp cap info");
    else if (record && record == m_onvif)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with onvif cap info");
    else if (record && record == m_user)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Refreshing with user defined cap info");
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Refreshing with unknown cap info");
}

void CamCapSources::Forget()
{
    for (CameraCapInfo *record : std::initializer_list<CameraCapInfo *>{m_upnp, m_onvif, m_user}) {
        if (record) {
            // Cuts the record's signals to the owner while the pointer is still known; the record
            // itself is not deleted here.
            record->disconnect(m_owner);
            QObject::disconnect(record, nullptr, m_owner, nullptr);
        }
    }
    m_upnp = nullptr;
    m_onvif = nullptr;
    m_user = nullptr;
}
