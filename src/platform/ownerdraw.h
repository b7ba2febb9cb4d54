#pragma once
// Owner-drawn buttons: the dialog's push buttons, check boxes and option
// buttons stay ordinary Qt buttons; "drawing" one gives it its caption and an
// icon of the image list, and the style paints the rest.
//
// OwnerDrawManager (one per dialog) asks its IOwnerDrawButton client to draw
// every button inside the client's container (and each extra container
// registered) whenever the button is about to paint, while DoOwnerDraw
// answers true. The client's DrawItem calls PrepareButtonFace and then
// DrawButton, DrawCheckBox or DrawOptionButton with the paint data it got.
#include <QObject>
#include <QPointer>
#include <QVector>

class QAbstractButton;
#include <QWidget>
class vbImageList;

// What DrawItem receives about the button to paint.
struct DrawItemStruct
{
    QAbstractButton *button = nullptr;
};

class IOwnerDrawButton
{
public:
    virtual ~IOwnerDrawButton() = default;
    virtual QWidget *ButtonContainerhWnd() = 0;
    virtual bool DoOwnerDraw() { return true; }
    virtual void DrawItem(QWidget *hWnd, const DrawItemStruct &dis) = 0;
};

class OwnerDrawManager : public QObject
{
    Q_OBJECT
public:
    explicit OwnerDrawManager(QObject *parent = nullptr);
    ~OwnerDrawManager() override;

    // Attaches the client; its container's buttons are drawn from now on.
    void Attach(IOwnerDrawButton *client);
    // Registers a further container whose buttons are drawn.
    void AddContainer(QWidget *container);
    // Ends all drawing; the buttons keep the face they have.
    void Detach();
    // Draws every button now (also done before each button paints).
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hook(QWidget *container);
    void draw(QAbstractButton *button);

    IOwnerDrawButton *m_client = nullptr;
    QVector<QPointer<QWidget>> m_containers;
    QVector<QPointer<QAbstractButton>> m_buttons;
    bool m_drawing = false;
};

namespace UtilityObject {

// Sets the face for the next Draw call: an icon of the list (-2 or -1: none)
// and the caption. The device-context argument has no use here.
void PrepareButtonFace(vbImageList *imageList, int iconIndex, QWidget *deviceContext,
                       const QString &caption);
// Gives the button of the paint data the prepared face. The two trailing
// values of the push-button call are accepted and have no effect.
void DrawButton(const DrawItemStruct &dis, long = 0, long = 18);
// Check boxes and option buttons get the caption; their indicator is the
// style's own (the icon a check box or option button names is that picture).
void DrawCheckBox(const DrawItemStruct &dis);
void DrawOptionButton(const DrawItemStruct &dis);

} // namespace UtilityObject
