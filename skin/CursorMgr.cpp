/*
 * Holds the cursors in a table indexed by CURSOR_TYPE. The standard shapes are filled in by the
 * constructor, while an image cursor's slot stays null until GetCursor builds it from the path
 * that ImagePathFor gives. Callers normally go through the free GetCursor, which also works while
 * no manager exists.
 */
#include "skin/CursorMgr.h"

#include <QMap>
#include <QPixmap>

#include "skin/Skin.h"

CursorMgr *CursorMgr::m_pCursorMgr = nullptr;
QMutex CursorMgr::g_Lock;

void CursorMgr::CreateInstance()
{
    if (m_pCursorMgr) {
        return;
    }
    QMutexLocker locker(&g_Lock);
    if (!m_pCursorMgr) {
        m_pCursorMgr = new CursorMgr();
    }
}

CursorMgr *CursorMgr::GetInstance()
{
    return m_pCursorMgr;
}

void CursorMgr::FreeInstance()
{
    QMutexLocker locker(&g_Lock);
    delete m_pCursorMgr;
    m_pCursorMgr = nullptr;
}

CursorMgr::CursorMgr()
{
    InitCursors();
}

CursorMgr::~CursorMgr()
{
    ReleaseCursors();
}

QString CursorMgr::ImagePathFor(CURSOR_TYPE type, const QString &root)
{
    const int t = static_cast<int>(type);
    if (t == CURSOR_PTZ_ABSOLUTE) {
        return root + QStringLiteral("/PTZ/Normal") + QStringLiteral("/mouse_absolute_position.png");
    }
    if (t == CURSOR_PTZ_ABSOLUTE_PRESSED) {
        return root + QStringLiteral("/PTZ/Pressed") + QStringLiteral("/mouse_absolute_position.png");
    }
    if (t >= CURSOR_PTZ_DIR_01 && t <= CURSOR_PTZ_DIR_32) {
        // Direction ids become two-digit file numbers from 01: id 8 gives mouse_01.png and id 39
        // gives mouse_32.png.
        return root + QStringLiteral("/PTZ/Normal") +
               QStringLiteral("/mouse_%1.png").arg(t - 7, 2, 10, QLatin1Char('0'));
    }
    if (t >= CURSOR_PTZ_DIR_01_PRESSED && t <= CURSOR_PTZ_DIR_32_PRESSED) {
        // The pressed pictures reuse the same numbers in their own folder: id 40 gives
        // mouse_01.png and id 71 gives mouse_32.png.
        return root + QStringLiteral("/PTZ/Pressed") +
               QStringLiteral("/mouse_%1.png").arg(t - 39, 2, 10, QLatin1Char('0'));
    }
    if (t == CURSOR_BLANK) {
        return root + QStringLiteral("/Common") + QStringLiteral("/Blank.png");
    }
    if (t == CURSOR_CROSS_WHITE) {
        return root + QStringLiteral("/Common") + QStringLiteral("/mouse_cursor_crosswhite.png");
    }
    if (t == CURSOR_CROSS_WHITE_PRESSED) {
        return root + QStringLiteral("/Common") + QStringLiteral("/mouse_cursor_crosswhite_pressed.png");
    }
    return QString();
}

void CursorMgr::InitCursors()
{
    // The image cursors (seventy-odd pictures) are read when first asked for, not at start-up.
    Skin *skin = GetSkinInstance();
    // Without a skin the root is empty. The root is read once here, so a skin loaded later does
    // not change it.
    m_imageRoot = skin ? skin->GetPath(SKIN_MODULE::CURSOR, SKIN_CURSOR::CURSOR_PATH) : QString();
    m_cursors.assign(CURSOR_TYPE_TOTAL, nullptr);
    const Qt::CursorShape shapes[] = {Qt::ArrowCursor,        Qt::OpenHandCursor, Qt::ClosedHandCursor,
                                      Qt::PointingHandCursor, Qt::WaitCursor,     Qt::CrossCursor};
    // The shapes stand in the order of the enum from CURSOR_ARROW to CURSOR_CROSS, since the id is
    // used directly as the index. Inserting an enum value among them needs a shape at the same
    // place.
    for (int i = 0; i <= CURSOR_CROSS; ++i) {
        m_cursors[i] = new QCursor(shapes[i]);
    }
}

void CursorMgr::ReleaseCursors()
{
    for (QCursor *c : m_cursors) {
        delete c;
    }
    // With the table empty, the range check in GetCursor turns later requests into the default
    // cursor.
    m_cursors.clear();
}

QCursor CursorMgr::GetCursor(CURSOR_TYPE type) const
{
    const int t = static_cast<int>(type);
    if (t < 0 || t >= static_cast<int>(m_cursors.size())) {
        return QCursor();
    }
    if (!m_cursors[t]) {
        // Runs once for each image cursor; the table owns the result and callers receive copies.
        // The hot spot is pixel 23,23 for all of them.
        const QPixmap pixmap(ImagePathFor(type, m_imageRoot));
        m_cursors[t] = new QCursor(pixmap, 23, 23);
    }
    return *m_cursors[t];
}

QCursor GetCursor(CURSOR_TYPE type)
{
    CursorMgr *mgr = CursorMgr::GetInstance();
    return mgr ? mgr->GetCursor(type) : QCursor();
}
