/*
 * Gives ordinary Qt buttons a caption and an image-list icon on demand. OwnerDrawManager filters
 * Paint and Show events on every button found in its registered containers and asks its client to
 * draw that button. The client calls PrepareButtonFace, which fills one pending face shared by
 * every manager, and then a Draw function applies that face to the button named in the paint data.
 * Each preparation is used by the first Draw call that follows it.
 */
#include "platform/ownerdraw.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

#include "platform/vbimagelist.h"

namespace {

struct Face
{
    QPointer<vbImageList> list;
    // -2 means no icon.
    int icon = -2;
    QString caption;
    bool ready = false;
};

Face &pendingFace()
{
    static Face face;
    return face;
}

// Check boxes and option buttons keep the style's own indicator, which is
// what their icon shows; push buttons get the icon.
void applyFace(const DrawItemStruct &dis, bool withIcon)
{
    Face &face = pendingFace();
    if (!dis.button || !face.ready)
        return;
    if (!withIcon)
        face.icon = -2;
    // Only a change is applied, so drawing before each paint does not loop.
    const QVariant key = QStringLiteral("%1|%2").arg(quintptr(face.list.data())).arg(face.icon);
    // The key joins the list's address and the icon index (a list at 4096 with icon 3 gives
    // "4096|3"), so the icon is set again only when either one changes.
    if (dis.button->property("tqxFace") != key) {
        dis.button->setIcon(face.list && face.icon >= 0 ? face.list->Icon(face.icon) : QIcon());
        dis.button->setProperty("tqxFace", key);
    }
    if (dis.button->text() != face.caption)
        dis.button->setText(face.caption);
    // Once ready is cleared, a later Draw without a fresh PrepareButtonFace changes nothing.
    face.ready = false;
}

} // namespace

OwnerDrawManager::OwnerDrawManager(QObject *parent) : QObject(parent) {}

OwnerDrawManager::~OwnerDrawManager() { Detach(); }

void OwnerDrawManager::Attach(IOwnerDrawButton *client)
{
    // Detaching first removes the filter from the previous client's buttons and forgets its
    // containers.
    Detach();
    m_client = client;
    if (client)
        AddContainer(client->ButtonContainerhWnd());
}

void OwnerDrawManager::AddContainer(QWidget *container)
{
    if (!container || m_containers.contains(container))
        return;
    m_containers.append(container);
    hook(container);
    Refresh();
}

void OwnerDrawManager::hook(QWidget *container)
{
    for (QAbstractButton *b : container->findChildren<QAbstractButton *>()) {
        // A button already held is skipped, so it gets only one filter.
        if (m_buttons.contains(b))
            continue;
        m_buttons.append(b);
        b->installEventFilter(this);
    }
}

void OwnerDrawManager::Detach()
{
    for (const auto &b : std::as_const(m_buttons))
        if (b)
            b->removeEventFilter(this);
    m_buttons.clear();
    m_containers.clear();
    m_client = nullptr;
}

void OwnerDrawManager::draw(QAbstractButton *button)
{
    // m_drawing stops a nested draw while the client's DrawItem is running.
    if (!m_client || m_drawing || !m_client->DoOwnerDraw())
        return;
    m_drawing = true;
    DrawItemStruct dis;
    dis.button = button;
    m_client->DrawItem(button, dis);
    m_drawing = false;
}

void OwnerDrawManager::Refresh()
{
    for (const auto &b : std::as_const(m_buttons))
        if (b)
            draw(b);
}

bool OwnerDrawManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint || event->type() == QEvent::Show)
        if (auto *b = qobject_cast<QAbstractButton *>(watched))
            draw(b);
    // Returning false lets the event go on, so the style paints the button with its new face.
    return false;
}

namespace UtilityObject {

void PrepareButtonFace(vbImageList *imageList, int iconIndex, QWidget *, const QString &caption)
{
    Face &face = pendingFace();
    face.list = imageList;
    face.icon = iconIndex;
    face.caption = caption;
    face.ready = true;
}

void DrawButton(const DrawItemStruct &dis, long, long) { applyFace(dis, true); }
void DrawCheckBox(const DrawItemStruct &dis) { applyFace(dis, false); }
void DrawOptionButton(const DrawItemStruct &dis) { applyFace(dis, false); }

} // namespace UtilityObject
