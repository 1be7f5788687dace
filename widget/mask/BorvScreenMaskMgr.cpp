#include "widget/mask/BorvScreenMaskMgr.h"

#include <QDropEvent>

#include "core/JournalSender.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/mask/BorvScreenMask.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

namespace BorvScreenMaskMgrFile {
BorvScreenMaskMgr *g_instance = nullptr;

// Moves the widget so that it is centred on the main dialog's first screen.
void CentreOnFirstScreen(QWidget *widget)
{
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *screen = main ? main->GetScreen(0) : nullptr;
    if (!screen) {
        return;
    }
    QPoint topLeft = screen->AsWidget()->geometry().center() - QPoint(widget->width() / 2, widget->height() / 2);
    QWidget *parent = widget->parentWidget();
    if (parent && parent != main) {
        topLeft = parent->mapFrom(main, topLeft);
    }
    widget->move(topLeft);
}
}  // namespace BorvScreenMaskMgrFile

BorvScreenMaskMgr::BorvScreenMaskMgr() = default;

BorvScreenMaskMgr::~BorvScreenMaskMgr()
{
    DeleteScreenMask();
}

void BorvScreenMaskMgr::CreateInstance()
{
    if (!BorvScreenMaskMgrFile::g_instance) {
        BorvScreenMaskMgrFile::g_instance = new BorvScreenMaskMgr();
    }
}

BorvScreenMaskMgr *BorvScreenMaskMgr::GetInstance()
{
    return BorvScreenMaskMgrFile::g_instance;
}

void BorvScreenMaskMgr::FreeInstance()
{
    delete BorvScreenMaskMgrFile::g_instance;
    BorvScreenMaskMgrFile::g_instance = nullptr;
}

void BorvScreenMaskMgr::CreateScreenMask()
{
    MainDialogBase *main = GetMainDialog();
    if (!main) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "No main dialog for the screen mask");
        return;
    }
    DeleteScreenMask();
    m_mask = new BorvScreenMask(main);
    connect(this, &BorvScreenMaskMgr::SigScreenMaskUpdated, m_mask, &BorvScreenMask::SlotUpdateMaskWidget);
    connect(m_mask, &BorvScreenMask::SigScreenMaskClicked, this, &BorvScreenMaskMgr::SigScreenMaskClicked);
    connect(m_mask, &BorvScreenMask::SigScreenMaskDropped, this, &BorvScreenMaskMgr::SigScreenMaskDropped);
    connect(main, &MainDialogBase::SigResized, m_mask, &BorvScreenMask::UpdateSize);
}

void BorvScreenMaskMgr::DeleteScreenMask()
{
    delete m_mask.data();
    m_mask = nullptr;
}

BorvScreenMask *BorvScreenMaskMgr::GetScreenMask() const
{
    return m_mask;
}

void BorvScreenMaskMgr::Watch(QObject *object)
{
    connect(object, &QObject::destroyed, this, &BorvScreenMaskMgr::SlotWidgetDestroyed, Qt::UniqueConnection);
}

bool BorvScreenMaskMgr::TakeMaskWidget(QWidget *widget)
{
    for (int i = 0; i < m_maskWidgets.size(); ++i) {
        if (m_maskWidgets.at(i).second.widget == widget) {
            m_maskWidgets.removeAt(i);
            return true;
        }
    }
    return false;
}

bool BorvScreenMaskMgr::TakeOverMaskApp(BorvAppWindow *app)
{
    for (int i = 0; i < m_overMaskApps.size(); ++i) {
        if (m_overMaskApps.at(i).second == app) {
            m_overMaskApps.removeAt(i);
            return true;
        }
    }
    return false;
}

void BorvScreenMaskMgr::InsertMaskWidget(QWidget *widget, SCREEN_MASK_PRIORITY priority, bool closeOnFilter,
                                         bool centred)
{
    if (!widget) {
        return;
    }
    if (!TakeMaskWidget(widget)) {
        BorvScreenMaskMgrFile::CentreOnFirstScreen(widget);
    }
    int index = 0;
    while (index < m_maskWidgets.size() && m_maskWidgets.at(index).first <= priority) {
        ++index;
    }
    m_maskWidgets.insert(index, qMakePair(priority, MaskWidgetInfo(widget, closeOnFilter, centred)));
    Watch(widget);
    emit SigScreenMaskUpdated();
}

BorvLoadingWidget *BorvScreenMaskMgr::InsertLoadingMaskWidget(QString text, SCREEN_MASK_PRIORITY priority)
{
    auto *loading = new BorvLoadingWidget(GetMainDialog());
    loading->setAttribute(Qt::WA_DeleteOnClose);
    loading->SetText(text);
    loading->adjustSize();
    InsertMaskWidget(loading, priority, true, true);
    return loading;
}

void BorvScreenMaskMgr::RemoveMaskWidget(QWidget *widget)
{
    if (!widget || !TakeMaskWidget(widget)) {
        return;
    }
    widget->hide();
    emit SigScreenMaskUpdated();
}

void BorvScreenMaskMgr::FilterMaskWidget(SCREEN_MASK_PRIORITY priority)
{
    // Taken out of the register first: closing a widget may run code that registers others, or
    // deletes another widget taken out here, so each one is held by a guarded pointer.
    QList<QPair<QPointer<QWidget>, bool>> removed;
    while (!m_maskWidgets.isEmpty() && m_maskWidgets.first().first <= priority) {
        const MaskWidgetInfo info = m_maskWidgets.takeFirst().second;
        removed.append(qMakePair(QPointer<QWidget>(info.widget), info.closeOnFilter));
    }
    for (const auto &entry : removed) {
        if (!entry.first) {
            continue;
        }
        entry.first->hide();
        if (entry.second && entry.first) {
            entry.first->close();
        }
    }
    emit SigScreenMaskUpdated();
}

void BorvScreenMaskMgr::InsertOverMaskApp(BorvAppWindow *app, SCREEN_MASK_PRIORITY priority)
{
    if (!app) {
        return;
    }
    TakeOverMaskApp(app);
    int index = 0;
    while (index < m_overMaskApps.size() && m_overMaskApps.at(index).first <= priority) {
        ++index;
    }
    m_overMaskApps.insert(index, qMakePair(priority, app));
    Watch(app);
}

void BorvScreenMaskMgr::RemoveOverMaskApp(BorvAppWindow *app)
{
    if (app) {
        TakeOverMaskApp(app);
    }
}

const BorvScreenMaskMgr::MaskWidgetList &BorvScreenMaskMgr::GetMaskWidgetInfoMap() const
{
    return m_maskWidgets;
}

const BorvScreenMaskMgr::OverMaskAppList &BorvScreenMaskMgr::GetOverMaskAppMap() const
{
    return m_overMaskApps;
}

void BorvScreenMaskMgr::SlotWidgetDestroyed(QObject *object)
{
    // Only pointers are compared: the object is being destroyed.
    bool maskChanged = false;
    for (int i = m_maskWidgets.size() - 1; i >= 0; --i) {
        if (static_cast<QObject *>(m_maskWidgets.at(i).second.widget) == object) {
            m_maskWidgets.removeAt(i);
            maskChanged = true;
        }
    }
    for (int i = m_overMaskApps.size() - 1; i >= 0; --i) {
        if (static_cast<QObject *>(m_overMaskApps.at(i).second) == object) {
            m_overMaskApps.removeAt(i);
        }
    }
    if (maskChanged) {
        emit SigScreenMaskUpdated();
    }
}
