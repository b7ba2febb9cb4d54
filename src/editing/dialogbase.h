#pragma once
// DialogBase: the steps every dialog of the editor shares.
//
// Load (Load(), called by the derived constructor once its controls exist):
// empty the main window's top menus, draw the buttons with their icons of the
// main image list (owner-draw manager), flat text and list controls, move to
// the remembered position (twips under the form name, "Top"/"Left"), and
// route right-button releases of fields and of combo boxes' edit parts to
// their edit menu (subclasser).
// Unload (Unload(), also the close box, and Escape without a cancel button):
// the form may refuse (QueryUnload); else the dialog hides, the focus goes
// back to the active document (or to the package wizard when it called), the
// routings end, the position is saved, the owner-draw manager is detached,
// the menus are restored and the dialog is deleted later.
// Each dialog chooses which of these steps it takes. F1 anywhere in a dialog
// opens its help topic (HelpContextID) when it has one.
// Commands: a form takes one command at a time, in the order of the keys
// and clicks that give them. A button's access key (Alt+C for "&Cancel")
// clicks it at once, as the platform's buttons do (Qt would press it and
// click it 100 ms later, after keys typed meanwhile: Alt+C then Return ran
// Done! first, and a click due while Done!'s message box ran closed the form
// under the box). Once a form's close has begun (Unload past QueryUnload)
// its keys, clicks, shortcuts and menus do nothing. While a modal window
// blocks a form Qt gives the form no input (its shortcuts do not match).
// A form's deleteLater() waits while a dialog runs exec() over it or a
// message box of it is open (platform::DeferredDeleteHold), so that no
// handler of a form runs on after the form is deleted.
#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

#include "platform/hook.h"
#include "platform/ownerdraw.h"
#include "platform/subclass.h"

class FlatControlHelper;
class QPushButton;
class QComboBox;

namespace modFunctions {
// The main window installs its refocusing timer here (Timer1); a dialog's
// close starts it.
inline Hook<void()> StartRefocusTimer{"StartRefocusTimer"};
}

class DialogBase : public QDialog, public IOwnerDrawButton, public ISubclass
{
    Q_OBJECT
public:
    enum Step {
        ClearMenus = 0x1,        // ClearMainMenus on load
        RestoreMenus = 0x2,      // RestoreMainMenus on unload
        RememberPosition = 0x4,  // restore on load, save on unload
        Refocus = 0x8,           // focus back to the active document on unload
        ComboEditMenus = 0x10,   // edit menu on the edit part of combo boxes
        FieldEditMenus = 0x20,   // "SingleItemRTFPopup" on text fields without a menu of their own
        ControlHelpers = 0x40,   // flat text and list controls
        FullPattern = 0x7F,
    };
    Q_DECLARE_FLAGS(Steps, Step)

    DialogBase(QWidget *parent, const QString &formName, Steps steps, long defaultTop = 0,
               long defaultLeft = 0);
    ~DialogBase() override;

    void Load();
    // Returns false when the form refused to unload.
    bool Unload();
    bool IsUnloaded() const { return m_unloaded; }
    // Whether the form's close has begun (it takes no further command).
    bool IsClosing() const { return m_unloading || m_unloaded; }

    // The modal run of the form; the deferred deletion of the form and of
    // its owners waits until it returns.
    int exec() override;

    // The icon of the main image list a button is drawn with (-2: none).
    void SetButtonIcon(QAbstractButton *button, int iconIndex);
    // A further container (a frame) whose buttons are drawn.
    void AddButtonContainer(QWidget *container);
    // The edit menu a field shows on a right-button release.
    void SetEditMenu(QWidget *field, const QString &menuName);
    QString EditMenuOf(QWidget *field) const { return m_editMenus.value(field); }
    void SetCancelButton(QAbstractButton *button) { m_cancelButton = button; }
    // The Done!/Cancel/Help row of a wizard, named as given: "&Done!" the
    // default button (icon 39), "&Cancel" the cancel button (icon 40) and
    // "&Help" (icon 37), the last two never taking the default on focus.
    // The form connects their clicks.
    struct CommandRow
    {
        QPushButton *done;
        QPushButton *cancel;
        QPushButton *help;
    };
    CommandRow AddCommandRow(QWidget *parent, const char *doneName, const char *cancelName,
                             const char *helpName);

    long HelpContextID() const { return m_helpContextId; }
    void SetHelpContextID(long id) { m_helpContextId = id; }
    QList<QComboBox *> SubclassedCombos() const { return m_combos; }

    // IOwnerDrawButton
    QWidget *ButtonContainerhWnd() override { return this; }
    bool DoOwnerDraw() override { return true; }
    void DrawItem(QWidget *hWnd, const DrawItemStruct &dis) override;
    // ISubclass: a right-button release in a routed window.
    long WindowProc(QWidget *hWnd, int uMsg, long wParam, long lParam) override;

protected:
    virtual bool QueryUnload() { return true; }
    // The form's own closing steps, run before the shared ones.
    virtual void OnUnload() {}
    // Right-button release in a combo box's edit part.
    virtual void ComboEditMenu(QComboBox *combo);
    // Whether the refocus step returns to the package wizard rather than to
    // the active document; default: while CallingWizard is "frmPackWizard".
    virtual bool ReturnsToPackWizard() const;

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void refocus();

    Steps m_steps;
    long m_defaultTop;
    long m_defaultLeft;
    long m_helpContextId = 0;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_unloading = false;
    QPointer<QAbstractButton> m_cancelButton;
    OwnerDrawManager *m_ownerDraw = nullptr;
    QHash<QObject *, QString> m_editMenus;    // field -> menu name
    QHash<QObject *, QWidget *> m_routed;     // routed window -> its field or combo
    QList<QComboBox *> m_combos;
    QList<FlatControlHelper *> m_helpers;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogBase::Steps)

// The one instance of a form: created on first use, dropped when it unloads;
// the next use creates a fresh one.
template<class T> class DefaultInstance
{
public:
    static T *Get()
    {
        QPointer<T> &p = slot();
        if (!p || p->IsUnloaded())
            p = new T();
        return p;
    }
    static T *Existing()
    {
        QPointer<T> &p = slot();
        return p && !p->IsUnloaded() ? p.data() : nullptr;
    }
private:
    static QPointer<T> &slot()
    {
        static QPointer<T> p;
        return p;
    }
};

// A form factory for the registry: the form's one instance (a fresh one when
// the last has unloaded), owned by the caller's window.
template<class T> QDialog *DefaultInstanceFor(QWidget *owner)
{
    T *form = DefaultInstance<T>::Get();
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags() | Qt::Dialog);
    return form;
}
